/*
 * Measures, copies out and resets the corner list of a path, and lists the names of its status
 * values.
 */
#include "platform/navigation/NavMeshPath.h"

#include <algorithm>
#include <array>

namespace platform {

std::span<const EnumEntry> EnumEntries(NavMeshPathStatus*) {
    // The values must match NavMeshPathStatus. Static storage keeps the returned span valid.
    static constexpr std::array<EnumEntry, 3> kEntries{{
        {"PathComplete", 0},
        {"PathPartial", 1},
        {"PathInvalid", 2},
    }};
    return kEntries;
}

float NavMeshPath::length() const {
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners_.size(); ++i) sum += math::Distance(corners_[i - 1], corners_[i]);
    return sum;
}

// The result can exceed what was copied: 5 corners into room for 3 copies 3 and returns 5.
int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    const std::size_t n = std::min(out.size(), corners_.size());
    std::copy_n(corners_.begin(), n, out.begin());
    return static_cast<int>(corners_.size());
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

}  // namespace platform
