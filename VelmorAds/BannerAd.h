#pragma once
// BannerAd: shows the configured banner of its size and position while its screen is open. Every show
// first hides that banner; a show waits `displayDelay` seconds of real time (so it also runs while the
// game's time is stopped), and at most one delayed show is pending. Hide (and disabling, with
// `hideOnDisable`) cancels the pending show, so a screen closed within the delay never shows its banner.
#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace VelmorAds {

class BannerAd : public platform::Behaviour {
public:
    float displayDelay = 0.1f;
    bool showOnEnable = true;
    bool hideOnDisable = true;
    platform::ads::AdPosition position = platform::ads::AdPosition::Top;
    bool isBigBanner = false;
    // The pending delayed show, or none.
    platform::RoutineHandle loadRoutine;

    platform::ads::AdSize size() const;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    void Show();
    void ShowInstant();
    void Hide();

private:
    void Display();
    platform::Routine ShowAfterDelay();
};

}  // namespace VelmorAds
