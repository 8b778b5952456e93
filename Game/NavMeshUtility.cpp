/*
 * Measures travel distance by summing the segments of a computed path, and snaps transforms onto
 * the mesh. The shorter distance overload only supplies a temporary path and forwards to the
 * other.
 */
#include "Game/NavMeshUtility.h"

#include <limits>

#include "platform/navigation/NavMesh.h"

namespace Game {

float NavMeshUtility::GetNavMeshDistance(const platform::Vector3& origin, const platform::Vector3& target,
                                         platform::NavMeshPath& navMeshPath) {
    if (!platform::NavMesh::CalculatePath(origin, target, platform::NavMesh::AllAreas, navMeshPath))
        return std::numeric_limits<float>::infinity();
    const auto& corners = navMeshPath.corners();
    float length = 0.0f;
    // Starting at 1 pairs each corner with the one before it, so fewer than two corners give 0;
    // corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += platform::math::Distance(corners[i - 1], corners[i]);
    return length;
}

float NavMeshUtility::GetNavMeshDistance(const platform::Vector3& origin, const platform::Vector3& target) {
    platform::NavMeshPath path;
    return GetNavMeshDistance(origin, target, path);
}

void NavMeshUtility::PlaceOnNavMesh(platform::Transform& transform, const platform::Vector3& position,
                                    float maxDistance, std::int32_t areaMask) {
    if (const auto hit = platform::NavMesh::SamplePosition(position, maxDistance, areaMask))
        transform.position(hit->position);
}

}  // namespace Game
