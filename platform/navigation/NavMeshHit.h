#pragma once
// NavMeshHit: a point found on the navigation mesh by a nearest-point query.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

struct NavMeshHit {
    Vector3 position{0, 0, 0};  // the point on the mesh
    float distance = 0.0f;      // from the queried point to `position`
    std::int32_t mask = 0;      // area bit of the polygon the point lies on
};

}  // namespace platform
