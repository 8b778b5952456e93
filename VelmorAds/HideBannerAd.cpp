/*
 * Passes a hide request to AdManager, naming the banner by size and position and holding no banner
 * itself.
 */
#include "VelmorAds/HideBannerAd.h"

#include "VelmorAds/AdManager.h"
#include "VelmorAds/BannerId.h"
#include "platform/core/Archive.h"

namespace VelmorAds {

platform::ads::AdSize HideBannerAd::size() const {
    return BannerSizeFor(isBigBanner);
}

void HideBannerAd::OnEnable() {
    if (hideOnEnable) Hide();
}

void HideBannerAd::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("hideOnEnable", hideOnEnable);
    archive.Field("position", position);
    archive.Field("isBigBanner", isBigBanner);
}

void HideBannerAd::Hide() {
    // Only AdManager is called: a delayed show is held by its BannerAd, in that component's
    // loadRoutine.
    AdManager::HideBanner(size(), position);
}

}  // namespace VelmorAds
