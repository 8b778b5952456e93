#pragma once
// AnimatorParameterSetter: bindable setters of one animator parameter. The parameter is named by `id`
// and reached by its numeric id (`_hashedID`), worked out when the component is created; SetID switches
// to another name without changing `id`. A name the animator's controller lacks changes nothing (the
// animator reports it once); without an animator the setters do nothing.
#include <cstdint>
#include <string>

#include "Game/AnimationDependencies.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class AnimatorParameterSetter : public platform::Behaviour {
public:
    void Awake() override;

    platform::Ref<platform::Animator> animator() { return _animator.Resolve(this); }

    void SetID(const std::string& newId);
    void SetBool(bool value);
    void SetTrigger();
    void SetInteger(std::int32_t value);
    void SetFloat(float value);

    std::int32_t hashedID() const { return _hashedID; }

    void Serialize(platform::Archive& archive) override;

    AnimatorDependency _animator;
    std::string id = "id";

private:
    std::int32_t _hashedID = 0;
};

}  // namespace Game::Utility
