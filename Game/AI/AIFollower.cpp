/*
 * Each update first runs the inherited check on the agent's state as the last frame left it, then
 * hands the agent a freshly computed destination.
 */
#include "Game/AI/AIFollower.h"

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"

namespace Game::AI {

void AIFollower::Update() {
    CheckForStartStop();
    if (target()) Follow();
}

platform::Transform* AIFollower::target() const {
    return _target.value().get();
}

void AIFollower::Follow() {
    platform::Transform* t = target();
    if (!t) return;
    // An offset of (0, 0, -2) on an unrotated, unscaled target at (5, 0, 5) gives the destination
    // (5, 0, 3).
    SetDestination(t->TransformPoint(_offSet.value()));
}

void AIFollower::Follow(platform::Transform* newTarget) {
    _target = TransformReference(platform::Ref<platform::Transform>(newTarget));
    Follow();
}

void AIFollower::Serialize(platform::Archive& archive) {
    Navigator::Serialize(archive);
    archive.Field("_target", _target);
    archive.Field("_offSet", _offSet);
}

}  // namespace Game::AI
