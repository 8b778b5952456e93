#pragma once
// AnimationSystem: advances animators and applies transform constraints. Install once per engine:
//   AnimationSystem::Install(engine);
//
// - After Update (OnAfterUpdate): every enabled animator in the Normal mode advances by the scaled frame
//   time, in the UnscaledTime mode by the unscaled frame time. LateUpdate therefore sees (and may
//   override) the animated pose.
// - In each fixed step (OnFixedStep): animators in the AnimatePhysics mode advance by the fixed step.
// - After LateUpdate (OnAfterLateUpdate): every enabled, active constraint is applied, in the order the
//   constraints were enabled. Install the virtual-camera system after this one when cameras should follow
//   constrained objects.
// Animators and constraints are visited in enable order through a snapshot, so one may enable, disable
// or destroy others; each call is contained like an engine callback. Nothing is allocated once the
// snapshot buffer has grown.
#include <vector>

#include "platform/animation/AnimatorTypes.h"
#include "platform/core/Engine.h"

namespace platform {

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    // The engine's animation system, added on first call.
    static AnimationSystem& Install(Engine& engine);

    void OnFixedStep(float fixedDeltaTime) override;
    void OnAfterUpdate() override;
    void OnAfterLateUpdate() override;

    // Advances the enabled animators of one update mode (the loop's steps call these).
    void UpdateAnimators(AnimatorUpdateMode mode, float deltaTime);
    void ApplyConstraints();

private:
    Engine& engine_;
    std::vector<ObjectHandle> scratch_;
};

}  // namespace platform
