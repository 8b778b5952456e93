#pragma once
// AnimatorSpeedSetter: sets an animator's playback speed, to `_speed` (on enable when setOnEnable, or
// through SetSpeed()) or to a given value. Without an animator nothing happens.
#include "Game/AnimationDependencies.h"
#include "Game/MultiOptionValues.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class AnimatorSpeedSetter : public platform::Behaviour {
public:
    void OnEnable() override;

    platform::Ref<platform::Animator> animator() { return _animator.Resolve(this); }

    void SetSpeed();
    void SetSpeed(float speed);

    void Serialize(platform::Archive& archive) override;

    bool setOnEnable = true;
    MultiOptionFloat _speed{1.0f};
    AnimatorDependency _animator;
};

}  // namespace Game::Utility
