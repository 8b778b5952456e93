/*
 * Runs a capsule query each physics step, lets a selector choose among the colliders found, and
 * moves an aim transform to the result. Awake must have sized the shared collider buffer before
 * the first search. Each search refreshes the lock flag, and the stored position changes only when
 * there is a target or a fallback to take it from.
 */
#include "Game/Custom/MissileTargetLocker.h"

#include <algorithm>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Game::Custom {

namespace {

// The transform a reference yields now, or null (a variable-mode reference without its asset, or a
// destroyed transform): the locker then skips that move instead of failing every physics step.
platform::Transform* HeldTransform(const TransformReference& reference) {
    if (reference.useVariable && !reference.variable.get()) return nullptr;
    return reference.value().get();
}

}  // namespace

void MissileTargetLocker::Awake() {
    // A negative capacity is an authoring slip: it gives an empty buffer, so nothing is ever locked.
    const auto capacity = static_cast<std::size_t>(std::max<std::int32_t>(maxSearchableTargets, 0));
    // The vector's size, not just its capacity, is the limit of the query, so the entries must
    // exist beforehand.
    targets.assign(capacity, nullptr);
    selector_.Reserve(capacity);
}

void MissileTargetLocker::FixedUpdate() {
    SearchForTargets();
    if (!isAnyTargetInRange_) {
        if (platform::Transform* fallback = HeldTransform(defaultTargetPositionReference))
            targetPosition_ = fallback->position();
    }
    // With neither a target nor a fallback, the aim is set to the last stored position again.
    if (platform::Transform* aim = HeldTransform(targetPositionReference)) aim->position(targetPosition_);
}

// Only the flag is cleared; the stored position stays, so readers must check the flag first.
void MissileTargetLocker::OnDisable() {
    isAnyTargetInRange_ = false;
}

void MissileTargetLocker::SearchForTargets() {
    const platform::Transform& self = transform();
    const platform::Vector3 origin = self.position();
    const platform::Vector3 end = self.TransformPoint(platform::Vector3(0.0f, 0.0f, _targetDetectionLength));
    m_TargetsCount = platform::Physics::OverlapCapsuleNonAlloc(origin, end, _targetDetectionRadius, targets,
                                                               _targetLayerMask.value);
    // Only the entries written by this query count: with 3 hits in a buffer of 50, the other 47
    // may hold pointers from earlier steps.
    const auto found =
        std::span<platform::Collider* const>(targets).first(static_cast<std::size_t>(m_TargetsCount));
    const AI::NearestTargetSelector::Choice choice = selector_.Select(found, origin, &rayCast);
    isAnyTargetInRange_ = choice.target != nullptr;
    if (isAnyTargetInRange_) targetPosition_ = choice.position;
}

void MissileTargetLocker::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("targetPositionReference", targetPositionReference);
    archive.Field("defaultTargetPositionReference", defaultTargetPositionReference);
    archive.Field("_targetDetectionRadius", _targetDetectionRadius);
    archive.Field("_targetDetectionLength", _targetDetectionLength);
    archive.Field("_targetLayerMask", _targetLayerMask);
    archive.Field("maxSearchableTargets", maxSearchableTargets,
                  platform::FieldRange{0, kMaxSearchableTargets});
    archive.Field("rayCast", rayCast);
}

}  // namespace Game::Custom
