#pragma once
// MissileTargetLocker: the lock-on search. Every physics step it looks for the nearest attackable and
// visible combat target inside a capsule reaching forward from its object, and moves an aim transform
// onto it (onto a default transform while there is none). Homing missiles and the lock marker read
// `isAnyTargetInRange` and `targetPosition`.
//
// The capsule runs from the object's world position to its local point (0, 0, _targetDetectionLength),
// so the object's rotation and scale apply, with radius _targetDetectionRadius, over _targetLayerMask.
// The choice is the target search's: a combat target on the collider's own object, the optional line
// of sight from the RayCaster's origin, nearest aim point to this object, earlier on ties. The query
// writes into a buffer of `maxSearchableTargets` colliders made once when the component is created;
// colliders beyond it are not examined. A lock is as fresh as the last physics step: a target that
// leaves the capsule, hides or can no longer be attacked is dropped at the next step (a collider moved by
// code reaches the physics world in its next step, so such a move shows one step later). Disabling the
// locker (a missile going back to its pool, say) drops its lock, so a reused copy never starts out
// steering at the target of its previous flight.
#include <cstdint>
#include <vector>

#include "Game/AI/NearestTargetSelector.h"
#include "Game/RayCaster.h"
#include "Game/References.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace platform {
class Collider;
}

namespace Game::Custom {

class MissileTargetLocker : public platform::Behaviour {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    bool isAnyTargetInRange() const { return isAnyTargetInRange_; }
    platform::Vector3 targetPosition() const { return targetPosition_; }
    int targetsCount() const { return m_TargetsCount; }

    void Serialize(platform::Archive& archive) override;

    static constexpr std::int32_t kMaxSearchableTargets = 4096;

    std::int32_t maxSearchableTargets = 50;
    OptionalRayCaster rayCast{true};

protected:
    // One search: query, then choose. Leaves `targetPosition` alone when nothing is chosen.
    void SearchForTargets();

    TransformReference targetPositionReference;
    TransformReference defaultTargetPositionReference;
    float _targetDetectionRadius = 0.0f;
    float _targetDetectionLength = 0.0f;
    platform::LayerMask _targetLayerMask;

private:
    std::vector<platform::Collider*> targets;
    AI::NearestTargetSelector selector_;
    int m_TargetsCount = 0;
    bool isAnyTargetInRange_ = false;
    platform::Vector3 targetPosition_{0, 0, 0};
};

}  // namespace Game::Custom
