/*
 * Both ways of showing call Stop first, so an instant show also replaces a waiting one, and both
 * end in AdManager::ShowInterstitial, which is given no ad to choose.
 */
#include "VelmorAds/InterstitialAd.h"

#include <algorithm>

#include "VelmorAds/AdManager.h"
#include "platform/core/Archive.h"

namespace VelmorAds {

void InterstitialAd::OnEnable() {
    if (showOnEnable) Show();
}

void InterstitialAd::OnDisable() {
    // Unconditional, since no setting here lets a waiting show outlive disabling.
    Stop();
}

void InterstitialAd::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("displayDelay", displayDelay, platform::FieldRange::AtLeast(0.0));
    archive.Field("showOnEnable", showOnEnable);
}

void InterstitialAd::Show() {
    Stop();
    displayRoutine = StartRoutine(ShowAfterDelay());
}

void InterstitialAd::ShowInstant() {
    Stop();
    AdManager::ShowInterstitial();
}

void InterstitialAd::Stop() {
    if (displayRoutine) StopRoutine(displayRoutine);
}

platform::Routine InterstitialAd::ShowAfterDelay() {
    // The clamp covers values written straight to the public field: -2 waits 0 seconds.
    co_await platform::WaitForSecondsRealtime{std::max(0.0f, displayDelay)};
    AdManager::ShowInterstitial();
}

}  // namespace VelmorAds
