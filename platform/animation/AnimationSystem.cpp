/*
 * Drives the enabled animators and constraints from the engine's loop callbacks. Each pass copies
 * handles into scratch_, then resolves them one at a time, so the registries may change while
 * callbacks run. Both passes share that buffer, so one must not start inside the other.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/animation/TransformConstraint.h"
#include "platform/animation/internal/AnimationRegistry.h"
#include "platform/core/Time.h"

namespace platform {

AnimationSystem& AnimationSystem::Install(Engine& engine) {
    // Reusing the existing system keeps animators from advancing twice per frame.
    if (auto* existing = engine.GetSystem<AnimationSystem>()) return *existing;
    return engine.AddSystem<AnimationSystem>(engine);
}

void AnimationSystem::OnFixedStep(float fixedDeltaTime) {
    UpdateAnimators(AnimatorUpdateMode::AnimatePhysics, fixedDeltaTime);
}

void AnimationSystem::OnAfterUpdate() {
    UpdateAnimators(AnimatorUpdateMode::Normal, engine_.time().deltaTime);
    UpdateAnimators(AnimatorUpdateMode::UnscaledTime, engine_.time().unscaledDeltaTime);
}

void AnimationSystem::OnAfterLateUpdate() {
    ApplyConstraints();
}

void AnimationSystem::UpdateAnimators(AnimatorUpdateMode mode, float deltaTime) {
    scratch_.clear();
    for (Animator* a : detail::EnabledAnimators().items())
        if (a->updateMode() == mode) scratch_.push_back(a->handle());
    for (const ObjectHandle h : scratch_) {
        auto* a = static_cast<Animator*>(Object::Resolve(h));
        // Checked again here because an earlier animator's callback may have disabled or destroyed
        // this one since the snapshot.
        if (!a || !a->isActiveAndEnabled() || a->destroyRequested()) continue;
        engine_.SafeCall(*a, "Animator.Advance", [&] { a->Advance(deltaTime); });
    }
}

void AnimationSystem::ApplyConstraints() {
    scratch_.clear();
    for (TransformConstraint* c : detail::EnabledConstraints().items()) scratch_.push_back(c->handle());
    for (const ObjectHandle h : scratch_) {
        auto* c = static_cast<TransformConstraint*>(Object::Resolve(h));
        // A constraint applied earlier in this loop may have had the same effect on this one.
        if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
        engine_.SafeCall(*c, "ApplyConstraint", [&] { c->ApplyConstraint(); });
    }
}

}  // namespace platform
