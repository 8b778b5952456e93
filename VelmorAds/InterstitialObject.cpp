#include "VelmorAds/InterstitialObject.h"

#include "VelmorAds/AdRequestFactory.h"
#include "VelmorAds/internal/RetryRoutine.h"
#include "platform/core/Log.h"

namespace VelmorAds {

using platform::Log;

InterstitialObject::~InterstitialObject() {
    if (interstitial) interstitial->Destroy();
    // The retry routine ends on its own: the engine drops routines whose owner is gone.
}

void InterstitialObject::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = platform::ads::InterstitialAd::Create(advertisementID);
    interstitial->OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
    interstitial->OnAdFailedToLoad.Subscribe(
        [this](const platform::ads::AdError& e) { HandleAdFailedToLoad(e); });
    interstitial->OnAdFailedToShow.Subscribe(
        [this](const platform::ads::AdError& e) { HandleAdFailedToShow(e); });
    interstitial->OnAdOpening.Subscribe([this] { HandleAdOpened(); });
    interstitial->OnAdClosed.Subscribe([this] { HandleAdClosed(); });
    interstitial->Load(CreateAdRequest());
}

void InterstitialObject::Show() {
    if (IsLoaded()) interstitial->Show();
}

platform::ads::AdRequest InterstitialObject::CreateAdRequest() const {
    return BuildAdRequest();
}

void InterstitialObject::HandleAdLoaded() {
    interstitialAdCounter = 0;
    Log::Info("HandleAdLoaded event received");
}

void InterstitialObject::HandleAdFailedToLoad(const platform::ads::AdError& error) {
    RetryIfAllowed();
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void InterstitialObject::HandleAdFailedToShow(const platform::ads::AdError& error) {
    // A shown ad is used up even when the show fails; without a new request this unit would never
    // show again, so a failed show counts and retries like a failed load.
    RetryIfAllowed();
    Log::Info("HandleAdFailedToShow event received with message: " + error.message);
}

void InterstitialObject::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
}

void InterstitialObject::HandleAdClosed() {
    RequestInterstitial();
    Log::Info("HandleAdClosed event received");
}

void InterstitialObject::RetryIfAllowed() {
    if (interstitialAdCounter > interstitialAdMaxCount) return;
    retryRoutine_ = detail::RestartRetry(*this, retryRoutine_, RetryAfterDelay());
    ++interstitialAdCounter;
}

platform::Routine InterstitialObject::RetryAfterDelay() {
    co_await platform::WaitForSecondsRealtime{kRetryDelay};
    retryRoutine_ = {};
    RequestInterstitial();
}

}  // namespace VelmorAds
