#pragma once
// Small geometry helpers shared by the navigation tests.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace platform::navtest {

// Whether the segment a-b (projected on the ground plane) passes through the rectangle.
inline bool SegmentHitsRectXZ(const Vector3& a, const Vector3& b, float minX, float minZ, float maxX,
                              float maxZ) {
    // Liang-Barsky clipping of the segment against the rectangle.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float p[4] = {-dx, dx, -dz, dz};
    const float q[4] = {a.x - minX, maxX - a.x, a.z - minZ, maxZ - a.z};
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(p[i]) < 1e-9f) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

inline float DistanceXZ(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace platform::navtest
