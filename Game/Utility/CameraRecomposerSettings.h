#pragma once
// CameraRecomposerSettings: bindable setters that write a recomposer's tilt, pan, dutch or zoom scale at
// once. The recomposer is found through a component dependency (on this object by default); without
// one the setters do nothing.
#include "Game/AnimationDependencies.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class CameraRecomposerSettings : public platform::Behaviour {
public:
    platform::Ref<platform::CameraRecomposer> recomposer() { return _recomposer.Resolve(this); }

    void SetTilt(float value);
    void SetPan(float value);
    void SetDutch(float value);
    void SetZoomScale(float value);

    void Serialize(platform::Archive& archive) override;

    CameraRecomposerDependency _recomposer;
};

}  // namespace Game::Utility
