#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>
#include <limits>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Math.h"

namespace platform {

// How a force passed to Rigidbody::AddForce / AddTorque is applied.
//   Force:          continuous, in newtons; depends on mass, integrated over the next step.
//   Acceleration:   continuous, ignores mass.
//   Impulse:        instant, depends on mass.
//   VelocityChange: instant, ignores mass.
enum class ForceMode : std::int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Discrete bodies are tested at their pose after each step; every other mode sweeps fast bodies so they
// cannot pass through thin colliders.
enum class CollisionDetectionMode : std::int32_t {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Whether a query reports trigger colliders: use the global setting (Physics::queriesHitTriggers),
// never, or always.
enum class QueryTriggerInteraction : std::int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

inline std::span<const EnumEntry> EnumEntries(ForceMode*) {
    static constexpr EnumEntry e[] = {
        {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}};
    return e;
}
inline std::span<const EnumEntry> EnumEntries(CollisionDetectionMode*) {
    static constexpr EnumEntry e[] = {
        {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
    return e;
}
inline std::span<const EnumEntry> EnumEntries(QueryTriggerInteraction*) {
    static constexpr EnumEntry e[] = {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}};
    return e;
}

// A half line: an origin and a direction (normalised by the queries).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d) {}
    Vector3 GetPoint(float distance) const { return origin + math::Normalized(direction) * distance; }
};

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

namespace physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr std::int32_t kAllLayers = -1;
// Every layer except layer 2, "Ignore Raycast".
inline constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2);
}  // namespace physics

}  // namespace platform
