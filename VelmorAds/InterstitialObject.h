#pragma once
// InterstitialObject: one interstitial unit, kept loaded. A failed load (or a failed show) waits
// 10 seconds of real time and requests a fresh ad, as long as `interstitialAdCounter` has not passed
// `interstitialAdMaxCount` (so six retries in a row with the limit 5); a successful load resets the
// count. A closed ad is replaced by a fresh request at once.
//
// An engine Object (not attached to a scene object) so that it can own its retry routine; at most one
// retry is pending at a time. Destroying it destroys its SDK ad and ends the routine, so no handler
// or retry ever runs for a destroyed object.
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace VelmorAds {

class InterstitialObject final : public platform::Object {
public:
    // Real-time wait before a failed ad is requested again.
    static constexpr float kRetryDelay = 10.0f;

    InterstitialObject() = default;
    ~InterstitialObject() override;

    void SetAdvertisementIDTo(const std::string& id) { advertisementID = id; }
    void RequestInterstitial();
    bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }
    void Show();
    platform::ads::AdRequest CreateAdRequest() const;
    // True while a retry waits.
    bool isRetryPending() const { return static_cast<bool>(retryRoutine_); }

    std::string advertisementID;
    std::shared_ptr<platform::ads::InterstitialAd> interstitial;
    int interstitialAdCounter = 0;
    int interstitialAdMaxCount = 5;

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const platform::ads::AdError& error);
    void HandleAdFailedToShow(const platform::ads::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void RetryIfAllowed();
    platform::Routine RetryAfterDelay();

    platform::RoutineHandle retryRoutine_;
};

}  // namespace VelmorAds
