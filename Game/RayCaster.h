#pragma once
// RayCaster: ray settings embedded in components (line of sight, aiming), and its optional form.
//
// Rays start at `m_origin` unless an origin is passed, reach `m_maxDistance` (read on every cast, so a
// random range is drawn once, on the first cast), hit only `m_layerMask` and treat triggers by
// `m_queryTriggerInteraction`. A single cast that hits stores the nearest hit in `hitInfo`; a miss
// leaves the previous hit there.
#include <vector>

#include "Game/MultiOptionValues.h"
#include "Game/Optional.h"
#include "Game/References.h"
#include "platform/core/Archive.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

struct RayCaster {
    TransformReference m_origin;
    MultiOptionFloat m_maxDistance;
    platform::LayerMask m_layerMask;
    platform::QueryTriggerInteraction m_queryTriggerInteraction =
        platform::QueryTriggerInteraction::UseGlobal;

    // Run-time: the hit of the last single cast that hit something.
    platform::RaycastHit hitInfo;

    // From `m_origin`'s position along `direction` (need not be normalised).
    bool RayCast(const platform::Vector3& direction);
    bool RayCast(const platform::Vector3& origin, const platform::Vector3& direction);
    bool RayCast(const platform::Ray& ray);

    // Every hit along the ray, nearest first; `hitInfo` is not changed.
    std::vector<platform::RaycastHit> RayCastAll(const platform::Vector3& direction);
    std::vector<platform::RaycastHit> RayCastAll(const platform::Vector3& origin,
                                                 const platform::Vector3& direction);

    void Serialize(platform::Archive& archive);
};

class OptionalRayCaster : public Optional<RayCaster> {
public:
    using Optional::Optional;
};

}  // namespace Game
