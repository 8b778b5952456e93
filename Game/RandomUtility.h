#pragma once
// Draws from the engine's global random source.
#include <cstdint>

#include "platform/core/Math.h"

namespace Game {

class RandomUtility {
public:
    RandomUtility() = delete;

    // An integer drawn uniformly from `min` to `max`, both included. Reversed bounds draw over the
    // same integers as the ordered pair; the full 32-bit range is handled without overflow.
    static std::int32_t Range(std::int32_t min, std::int32_t max);

    // `source` + a random point inside the unit sphere, times `radius`.
    static platform::Vector3 RandomPointInsideSphereAroundPosition(const platform::Vector3& source,
                                                                   float radius);
    // `source` + a random point on the unit sphere's surface, times `radius`.
    static platform::Vector3 RandomPointOnSphereAroundPosition(const platform::Vector3& source, float radius);
};

}  // namespace Game
