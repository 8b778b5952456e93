#pragma once
// Puts a transform at the height of what a ray hits below or along it. The rays use the physics
// engine's default trigger handling; on no hit the transform is left where it is.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"

namespace Game {

class RayCastUtility {
public:
    RayCastUtility() = delete;

    // Casts `ray` up to `maxDistance` against `layerMask`; on a hit, takes the hit point's height and
    // keeps its own x and z.
    static void PlaceToRayCastHitPoint(platform::Transform& transform, const platform::Ray& ray,
                                       std::int32_t layerMask, float maxDistance);
    static void PlaceToRayCastHitPoint(platform::Transform& transform, const platform::Vector3& origin,
                                       const platform::Vector3& direction, std::int32_t layerMask,
                                       float maxDistance);
    // The same with the ray from the transform's position along its own down direction.
    static void PlaceToGround(platform::Transform& transform, std::int32_t layerMask, float maxDistance);
};

}  // namespace Game
