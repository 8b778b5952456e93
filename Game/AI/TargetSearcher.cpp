/*
 * Runs one target search per update and publishes the result as a position. Awake must size the
 * buffers first; each update then queries the sphere, lets the selector choose, falls back to the
 * default position if nothing was chosen, and finally moves the aim transform.
 */
#include "Game/AI/TargetSearcher.h"

#include <algorithm>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Game::AI {

void TargetSearcher::Awake() {
    // A negative capacity would be an authoring slip: it gives an empty buffer, so nothing is found.
    const auto capacity = static_cast<std::size_t>(std::max<std::int32_t>(maxSearchableTargets, 0));
    // The query writes into existing elements, so the vector needs real size, not just reserved
    // capacity. The selector gets the same number because each collider yields at most one
    // candidate.
    targets.assign(capacity, nullptr);
    selector_.Reserve(capacity);
}

void TargetSearcher::Update() {
    SearchForTargets();
    // A failed search leaves the previous target's position in place, so it has to be replaced
    // before the aim transform is written.
    if (!isAnyTargetInRange_) targetPosition_ = defaultTargetPositionReference.position();
    targetPositionReference.position(targetPosition_);
}

void TargetSearcher::SearchForTargets() {
    const platform::Vector3 origin = transform().position();
    m_TargetsCount = platform::Physics::OverlapSphereNonAlloc(origin, _targetDetectionRadius, targets,
                                                              _targetLayerMask.value);
    // Entries past the count may be left over from earlier queries, so only the filled part goes
    // to the selector.
    const auto found =
        std::span<platform::Collider* const>(targets).first(static_cast<std::size_t>(m_TargetsCount));
    const NearestTargetSelector::Choice choice = selector_.Select(found, origin, &rayCast);
    isAnyTargetInRange_ = choice.target != nullptr;
    if (isAnyTargetInRange_) targetPosition_ = choice.position;
}

void TargetSearcher::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("targetPositionReference", targetPositionReference);
    archive.Field("defaultTargetPositionReference", defaultTargetPositionReference);
    archive.Field("_targetDetectionRadius", _targetDetectionRadius);
    archive.Field("_targetLayerMask", _targetLayerMask);
    archive.Field("maxSearchableTargets", maxSearchableTargets,
                  platform::FieldRange{0, kMaxSearchableTargets});
    archive.Field("rayCast", rayCast);
}

}  // namespace Game::AI
