#pragma once
// Exact closest-point, distance and ray tests on the primitive shapes, in world space.
#include "platform/core/Math.h"

namespace platform::detail {

struct Obb {
    Vector3 center{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0};
};

// A ray hit: parameter along a unit direction, and the surface normal there.
struct RayHit {
    float t = 0.0f;
    Vector3 normal{0};
};

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// Squared distance between segments p1-q1 and p2-q2; c1 and c2 receive the closest points.
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                               Vector3& c1, Vector3& c2);
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
// The point itself when it lies inside the box.
Vector3 ClosestPointOnObb(const Vector3& p, const Obb& box);

float SegmentObbDistanceSq(const Vector3& a, const Vector3& b, const Obb& box);
float SegmentTriangleDistanceSq(const Vector3& a, const Vector3& b, const Vector3& t0, const Vector3& t1,
                                const Vector3& t2);

// Ray tests over [0, maxT] with a unit direction. Solids report nothing when the origin is inside.
bool RaySphere(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, float radius,
               RayHit& hit);
bool RayObb(const Vector3& origin, const Vector3& dir, float maxT, const Obb& box, RayHit& hit);
bool RayCapsule(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& p0, const Vector3& p1,
                float radius, RayHit& hit);
// Both faces; the normal faces the ray's origin.
bool RayTriangle(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b,
                 const Vector3& c, RayHit& hit);
// Slab test against an axis-aligned box; [tEnter, tExit] is the overlap with [0, maxT].
bool RayAabb(const Vector3& origin, const Vector3& invDir, float maxT, const Vector3& lo, const Vector3& hi,
             float& tEnter, float& tExit);

}  // namespace platform::detail
