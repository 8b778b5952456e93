#pragma once
// HideBannerAd: hides the configured banner of its size and position, when enabled (with
// `hideOnEnable`) or when `Hide()` is called.
#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"

namespace VelmorAds {

class HideBannerAd : public platform::Behaviour {
public:
    bool hideOnEnable = true;
    platform::ads::AdPosition position = platform::ads::AdPosition::Top;
    bool isBigBanner = false;

    platform::ads::AdSize size() const;

    void OnEnable() override;
    void Serialize(platform::Archive& archive) override;

    void Hide();
};

}  // namespace VelmorAds
