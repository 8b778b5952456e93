#pragma once
// TargetSearcher: every frame, finds the nearest attackable and visible combat target in a sphere
// around its object and moves an aim transform onto it (onto a default transform while there is none).
// Weapons, look-ats and seeking projectiles follow the aim transform or read `targetPosition`.
//
// The sphere query writes into a collider buffer of `maxSearchableTargets` entries made once when the
// component is created; colliders beyond it are not examined. The searcher does not leave out its own
// unit: the layer mask must keep allies and enemies apart. A target is found only through an
// ICombatTarget on the collider's own object, not on a parent.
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

namespace Game::AI {

class TargetSearcher : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Whether the last search accepted a target.
    bool isAnyTargetInRange() const { return isAnyTargetInRange_; }
    // The chosen target's aim point, or the default transform's position while there is none.
    platform::Vector3 targetPosition() const { return targetPosition_; }
    // Colliders returned by the last query.
    int targetsCount() const { return m_TargetsCount; }

    void Serialize(platform::Archive& archive) override;

    // The largest collider buffer content may ask for.
    static constexpr std::int32_t kMaxSearchableTargets = 4096;

    TransformReference targetPositionReference;
    TransformReference defaultTargetPositionReference;
    float _targetDetectionRadius = 0.0f;
    platform::LayerMask _targetLayerMask;
    std::int32_t maxSearchableTargets = 50;
    OptionalRayCaster rayCast{true};

protected:
    // One search: query, then choose. Leaves `targetPosition` alone when nothing is chosen.
    void SearchForTargets();

private:
    std::vector<platform::Collider*> targets;
    NearestTargetSelector selector_;
    int m_TargetsCount = 0;
    bool isAnyTargetInRange_ = false;
    platform::Vector3 targetPosition_{0, 0, 0};
};

}  // namespace Game::AI
