/*
 * Stateless helpers that measure between world-space points and shift them.
 */
#include "Game/Vector3Utility.h"

namespace Game {

using platform::Vector3;

Vector3 Vector3Utility::GetDirection(const Vector3& source, const Vector3& target) {
    return target - source;
}

bool Vector3Utility::IsInRange(const Vector3& source, const Vector3& target, float maxDistance) {
    return platform::math::Distance(source, target) <= maxDistance;
}

std::optional<Vector3> Vector3Utility::GetClosest(const Vector3& source, std::span<const Vector3> positions) {
    std::optional<Vector3> closest;
    float closestDistance = 0.0f;
    for (const Vector3& p : positions) {
        const float d = platform::math::Distance(source, p);
        // Without the !closest test the starting 0 would beat any real distance and nothing would
        // be picked. Distances 5, 3, 3 return the second element.
        if (!closest || d < closestDistance) {
            closest = p;
            closestDistance = d;
        }
    }
    return closest;
}

Vector3 Vector3Utility::AddLocalOffSetInWorldSpace(const Vector3& vector, const Vector3& offSet,
                                                   const platform::Transform& relative) {
    // The offset is added between the two conversions so that it counts in local units: with
    // `relative` scaled by 2, an offset of 1 moves the point 2 world units.
    return relative.TransformPoint(relative.InverseTransformPoint(vector) + offSet);
}

}  // namespace Game
