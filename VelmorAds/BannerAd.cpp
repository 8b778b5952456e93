/*
 * Delayed and instant shows both go through Hide first, which stops the waiting routine and hides
 * the banner, and both end in Display. AdManager holds the banner itself; this component keeps
 * only its settings and the handle of the waiting routine.
 */
#include "VelmorAds/BannerAd.h"

#include <algorithm>

#include "VelmorAds/AdManager.h"
#include "VelmorAds/BannerId.h"
#include "platform/core/Archive.h"

namespace VelmorAds {

platform::ads::AdSize BannerAd::size() const {
    return BannerSizeFor(isBigBanner);
}

void BannerAd::OnEnable() {
    if (showOnEnable) Show();
}

void BannerAd::OnDisable() {
    if (hideOnDisable) Hide();
}

void BannerAd::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("displayDelay", displayDelay, platform::FieldRange::AtLeast(0.0));
    archive.Field("showOnEnable", showOnEnable);
    archive.Field("hideOnDisable", hideOnDisable);
    archive.Field("position", position);
    archive.Field("isBigBanner", isBigBanner);
}

void BannerAd::Show() {
    Hide();
    loadRoutine = StartRoutine(ShowAfterDelay());
}

void BannerAd::ShowInstant() {
    Hide();
    Display();
}

void BannerAd::Hide() {
    if (loadRoutine) StopRoutine(loadRoutine);
    loadRoutine = {};
    // The banner is picked by the fields' current values, so size and position must not change
    // between a show and its hide.
    AdManager::HideBanner(size(), position);
}

void BannerAd::Display() {
    AdManager::ShowBanner(size(), position);
}

platform::Routine BannerAd::ShowAfterDelay() {
    // A negative delay set on the public field waits 0 seconds.
    co_await platform::WaitForSecondsRealtime{std::max(0.0f, displayDelay)};
    // Cleared ahead of Display, so a later Hide does not stop a routine whose wait is over.
    loadRoutine = {};
    Display();
}

}  // namespace VelmorAds
