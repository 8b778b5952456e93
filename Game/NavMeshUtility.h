#pragma once
// Distances over the navigation mesh and placing transforms on it.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshPath.h"

namespace Game {

class NavMeshUtility {
public:
    NavMeshUtility() = delete;

    // The length of the path from `origin` to `target` over all areas, written into `navMeshPath`
    // (reuse one path to query without allocating): the sum of the straight distances between its
    // corners. A path that ends short of the target counts only its own length. Positive infinity
    // when no path can be computed (an unreachable target is not an error).
    static float GetNavMeshDistance(const platform::Vector3& origin, const platform::Vector3& target,
                                    platform::NavMeshPath& navMeshPath);
    // The same with a path made for the call.
    static float GetNavMeshDistance(const platform::Vector3& origin, const platform::Vector3& target);

    // Moves the transform to the nearest mesh point within `maxDistance` of `position` in the areas of
    // `areaMask`; leaves it where it is when there is none.
    static void PlaceOnNavMesh(platform::Transform& transform, const platform::Vector3& position,
                               float maxDistance, std::int32_t areaMask);
};

}  // namespace Game
