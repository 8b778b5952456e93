#pragma once
// InterstitialAd (the component; the SDK's ad is platform::ads::InterstitialAd): shows an interstitial
// `displayDelay` seconds of real time after `Show()`, when its screen opens with `showOnEnable`. A new
// show replaces the pending one; disabling or `Stop()` cancels it, so a screen left within the delay
// shows nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace VelmorAds {

class InterstitialAd : public platform::Behaviour {
public:
    float displayDelay = 0.01f;
    bool showOnEnable = true;
    // The latest delayed show; it is not cleared when the show ends (stopping an ended one does nothing).
    platform::RoutineHandle displayRoutine;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    void Show();
    void ShowInstant();
    void Stop();

private:
    platform::Routine ShowAfterDelay();
};

}  // namespace VelmorAds
