#pragma once
// BannerId: one configured banner unit — its ad unit id, where it sits and which size it has.
// `position` is stored as the SDK's position code (top 0 ... centre 6); a code outside that range is
// refused by the SDK when the banner loads, which the banner object logs as a failed load.
#include <string>

#include "platform/ads/AdTypes.h"

namespace platform {
class Archive;
}

namespace VelmorAds {

struct BannerId {
    std::string name;
    std::string id;
    platform::ads::AdPosition position = platform::ads::AdPosition::Top;
    bool isBigBanner = false;

    const std::string& ID() const { return id; }
    platform::ads::AdPosition Position() const { return position; }
    platform::ads::AdSize Size() const;

    void Serialize(platform::Archive& archive);
};

// The size rule shared by the configured banners and the banner components.
platform::ads::AdSize BannerSizeFor(bool isBigBanner);

}  // namespace VelmorAds
