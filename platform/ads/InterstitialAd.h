#pragma once
// InterstitialAd and RewardedAd: full-screen ads. Load, then Show once it has loaded: opening, then
// closed when the user leaves it; a rewarded video reports the reward before closing only when it was
// watched to the end. Showing an ad that has not loaded (or was already shown) reports failed-to-show.
#include <memory>
#include <string>

#include "platform/ads/AdObject.h"

namespace platform::ads {

class FullScreenAd : public AdObject {
public:
    void Load(const AdRequest& request);
    void Show();

    AdEvent<const AdError&> OnAdFailedToShow;

protected:
    using AdObject::AdObject;
    void OnFailedToShow(const AdError& error) override;
};

class InterstitialAd final : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

private:
    explicit InterstitialAd(std::string adUnitId);
};

class RewardedAd final : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

    AdEvent<const Reward&> OnUserEarnedReward;

private:
    explicit RewardedAd(std::string adUnitId);
    void OnReward(const Reward& reward) override;
};

}  // namespace platform::ads
