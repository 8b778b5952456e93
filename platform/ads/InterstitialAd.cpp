/*
 * Puts full-screen ads on top of AdObject, which tracks their state and calls the two overrides
 * here from Deliver to raise the show-failure and reward events.
 */
#include "platform/ads/InterstitialAd.h"

namespace platform::ads {

void FullScreenAd::Load(const AdRequest& request) {
    SendLoad(request, 0);
}

void FullScreenAd::Show() {
    SendShow();
}

// The flag is passed by reference, so a Destroy inside one handler stops the handlers after it.
void FullScreenAd::OnFailedToShow(const AdError& error) {
    OnAdFailedToShow.Raise(destroyedFlag(), error);
}

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(detail::AdFormat::Interstitial, std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(adUnitId)));
    ad->Attach();
    return ad;
}

RewardedAd::RewardedAd(std::string adUnitId)
    : FullScreenAd(detail::AdFormat::Rewarded, std::move(adUnitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(std::move(adUnitId)));
    ad->Attach();
    return ad;
}

// Deliver has already checked that this show has not been rewarded.
void RewardedAd::OnReward(const Reward& reward) {
    OnUserEarnedReward.Raise(destroyedFlag(), reward);
}

}  // namespace platform::ads
