/*
 * Turns the isBigBanner flag into an SDK size; configured banners and the banner components share
 * this one rule, so equal flags name equal sizes on both sides.
 */
#include "VelmorAds/BannerId.h"

#include "platform/core/Archive.h"

namespace VelmorAds {

platform::ads::AdSize BannerSizeFor(bool isBigBanner) {
    return isBigBanner ? platform::ads::AdSize::MediumRectangle() : platform::ads::AdSize::Banner();
}

platform::ads::AdSize BannerId::Size() const {
    return BannerSizeFor(isBigBanner);
}

void BannerId::Serialize(platform::Archive& archive) {
    archive.Field("name", name);
    archive.Field("id", id);
    archive.Field("position", position);
    archive.Field("isBigBanner", isBigBanner);
}

}  // namespace VelmorAds
