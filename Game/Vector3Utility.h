#pragma once
// Vector helpers in world space.
//
// GetClosest returns the position nearest to `source` (ties go to the earlier one), or nothing for an
// empty list. It measures every element against the best found so far, so the answer does not depend
// on which element comes first.
#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Game {

class Vector3Utility {
public:
    Vector3Utility() = delete;

    // `target` - `source`, not normalised.
    static platform::Vector3 GetDirection(const platform::Vector3& source, const platform::Vector3& target);
    // distance(source, target) <= maxDistance.
    static bool IsInRange(const platform::Vector3& source, const platform::Vector3& target,
                          float maxDistance);
    static std::optional<platform::Vector3> GetClosest(const platform::Vector3& source,
                                                       std::span<const platform::Vector3> positions);
    // `vector` expressed in `relative`'s local space, moved by `offSet` there, and brought back to world
    // space: the offset is scaled and rotated by `relative`.
    static platform::Vector3 AddLocalOffSetInWorldSpace(const platform::Vector3& vector,
                                                        const platform::Vector3& offSet,
                                                        const platform::Transform& relative);
};

}  // namespace Game
