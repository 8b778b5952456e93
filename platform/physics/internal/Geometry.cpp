/*
 * Solves closest-point, squared-distance and ray queries by reducing them to a few kernels:
 * clamping onto a segment, slab clipping against a box, and one ray-triangle test. Box queries
 * first move their input into the box's frame with the conjugate rotation, which is its inverse
 * only for unit quaternions. Segment distances to boxes and triangles return 0 on an intersection
 * and otherwise take the least of the end and edge candidates. Nothing here keeps state, and ray
 * results count only when the function returned true.
 */
#include "platform/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::detail {

namespace {

constexpr float kTiny = 1e-12f;

// Only axes on which the point lies outside contribute, so a point inside gives 0. With half
// extents of 1, the point (3, 0, -2) has excesses 2 and 1 and yields 5.
float PointAabbDistanceSq(const Vector3& p, const Vector3& he) {
    float d = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(p[i]) - he[i];
        if (excess > 0.0f) d += excess * excess;
    }
    return d;
}

// Whether the segment a-b (local space) meets the box [-he, he].
bool SegmentHitsAabb(const Vector3& a, const Vector3& b, const Vector3& he) {
    const Vector3 d = b - a;
    // The part of the segment inside the slabs seen so far. From x = -2 to x = 2 with a half
    // extent of 1, the x slab cuts [0, 1] to [0.25, 0.75]; a segment wholly inside keeps [0, 1]
    // and counts as a hit.
    float tmin = 0.0f, tmax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kTiny) {
            if (a[i] < -he[i] || a[i] > he[i]) return false;
            continue;
        }
        float t1 = (-he[i] - a[i]) / d[i];
        float t2 = (he[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// Möller-Trumbore without culling over t in [0, maxT]; `dir` need not be a unit vector.
bool IntersectTriangle(const Vector3& o, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b,
                       const Vector3& c, float& t) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.0f && t <= maxT;
}

}  // namespace

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kTiny) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                               Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0f;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom equals a * e times the squared sine of the angle between the segments, so the
            // test for parallel does not depend on their lengths. For parallel segments s = 0 is
            // merely a starting point, corrected below if t leaves its range.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best point on the second line for this s. When it falls outside [0, 1] it is
            // clamped, and s has to be solved again for that end, since the earlier s belonged to
            // the unclamped t.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    const Vector3 d = c1 - c2;
    return glm::dot(d, d);
}

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const Vector3 n = glm::cross(ab, ac);
    // va + vb + vc further down equals the squared length of n, so a triangle without area would
    // divide by zero there.
    if (glm::dot(n, n) <= kTiny * kTiny) {
        // Degenerate triangle: the nearest of its edges.
        Vector3 best = ClosestPointOnSegment(p, a, b);
        for (const Vector3& q : {ClosestPointOnSegment(p, b, c), ClosestPointOnSegment(p, c, a)})
            if (math::SqrMagnitude(q - p) < math::SqrMagnitude(best - p)) best = q;
        return best;
    }
    // The dot products place p in a corner, edge or face region. For a = (0, 0, 0), b = (4, 0, 0),
    // c = (0, 4, 0) and p = (1, -2, 0), d1 is 4, d3 is -12 and vc is -128, so the edge a-b answers
    // with a + ab * 4 / 16 = (1, 0, 0).
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 ClosestPointOnObb(const Vector3& p, const Obb& box) {
    const Quaternion inv = glm::conjugate(box.rotation);
    Vector3 local = inv * (p - box.center);
    local = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return box.center + box.rotation * local;
}

float SegmentObbDistanceSq(const Vector3& a, const Vector3& b, const Obb& box) {
    const Quaternion inv = glm::conjugate(box.rotation);
    const Vector3 la = inv * (a - box.center), lb = inv * (b - box.center);
    const Vector3& he = box.halfExtents;
    if (SegmentHitsAabb(la, lb, he)) return 0.0f;
    // Apart, the nearest pair lies at an end of the segment or on an edge of the box.
    float best = std::min(PointAabbDistanceSq(la, he), PointAabbDistanceSq(lb, he));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // The bits of k choose the four edges parallel to this axis: for x, k = 1 means y at +he
        // and z at -he.
        for (int k = 0; k < 4; ++k) {
            Vector3 e0, e1;
            e0[axis] = -he[axis];
            e1[axis] = he[axis];
            e0[u] = e1[u] = (k & 1) ? he[u] : -he[u];
            e0[v] = e1[v] = (k & 2) ? he[v] : -he[v];
            Vector3 c1, c2;
            best = std::min(best, SegmentSegmentDistanceSq(la, lb, e0, e1, c1, c2));
        }
    }
    return best;
}

float SegmentTriangleDistanceSq(const Vector3& a, const Vector3& b, const Vector3& t0, const Vector3& t1,
                                const Vector3& t2) {
    float t;
    if (IntersectTriangle(a, b - a, 1.0f, t0, t1, t2, t)) return 0.0f;
    float best = std::min(math::SqrMagnitude(ClosestPointOnTriangle(a, t0, t1, t2) - a),
                          math::SqrMagnitude(ClosestPointOnTriangle(b, t0, t1, t2) - b));
    Vector3 c1, c2;
    best = std::min(best, SegmentSegmentDistanceSq(a, b, t0, t1, c1, c2));
    best = std::min(best, SegmentSegmentDistanceSq(a, b, t1, t2, c1, c2));
    best = std::min(best, SegmentSegmentDistanceSq(a, b, t2, t0, c1, c2));
    return best;
}

bool RaySphere(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, float radius,
               RayHit& hit) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    const float b = glm::dot(m, dir);
    if (b > 0.0f) return false;  // outside and pointing away
    // With a unit dir the quadratic's leading factor is 1. From x = -5 towards a unit sphere at
    // the origin, b = -5, c = 24 and disc = 1, so t = 4. The max below absorbs rounding under zero
    // when the ray starts on the surface.
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxT) return false;
    hit.t = t;
    hit.normal = math::Normalized(origin + dir * t - center);
    return true;
}

bool RayObb(const Vector3& origin, const Vector3& dir, float maxT, const Obb& box, RayHit& hit) {
    const Quaternion inv = glm::conjugate(box.rotation);
    const Vector3 lo = inv * (origin - box.center), ld = inv * dir;
    const Vector3& he = box.halfExtents;
    if (std::fabs(lo.x) < he.x && std::fabs(lo.y) < he.y && std::fabs(lo.z) < he.z) return false;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < kTiny) {
            if (lo[i] < -he[i] || lo[i] > he[i]) return false;
            continue;
        }
        float t1 = (-he[i] - lo[i]) / ld[i];
        float t2 = (he[i] - lo[i]) / ld[i];
        float s = -1.0f;
        // A swap means the ray travels towards negative on this axis and enters by the high face:
        // from 5 with direction -1 and half extent 1, the times 6 and 4 swap, giving entry at 4
        // and side +1.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.0f || tmin > maxT) return false;
    Vector3 n(0.0f);
    n[axis] = side;
    hit.t = tmin;
    hit.normal = box.rotation * n;
    return true;
}

// Treats the capsule as two whole spheres and a cylinder side and keeps the nearest entry. Sphere
// surface inside the capsule needs no special case, because a ray starting outside must cross the
// outer surface first; that is why an inside origin is rejected up front.
bool RayCapsule(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& p0, const Vector3& p1,
                float radius, RayHit& hit) {
    if (math::SqrMagnitude(origin - ClosestPointOnSegment(origin, p0, p1)) < radius * radius) return false;
    bool found = false;
    RayHit h;
    if (RaySphere(origin, dir, maxT, p0, radius, h)) {
        hit = h;
        found = true;
    }
    if (RaySphere(origin, dir, maxT, p1, radius, h) && (!found || h.t < hit.t)) {
        hit = h;
        found = true;
    }
    const Vector3 ba = p1 - p0, oa = origin - p0;
    const float baba = glm::dot(ba, ba);
    if (baba > kTiny) {
        const float bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
        // The side quadratic is scaled by baba, which avoids normalising the axis. a is baba times
        // the squared sine of the angle between ray and axis; near zero the ray runs along the
        // axis and the spheres alone decide.
        const float a = baba - bard * bard;
        if (a > 1e-7f * baba) {
            const float b = baba * glm::dot(dir, oa) - baoa * bard;
            const float c = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
            const float disc = b * b - a * c;
            if (disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                // Runs from 0 at p0 to baba at p1; outside that range the infinite cylinder was
                // hit past an end, where the spheres decide.
                const float y = baoa + t * bard;
                if (y > 0.0f && y < baba && t >= 0.0f && t <= maxT && (!found || t < hit.t)) {
                    const Vector3 p = origin + dir * t;
                    hit.t = t;
                    hit.normal = math::Normalized(p - (p0 + ba * (y / baba)));
                    found = true;
                }
            }
        }
    }
    return found;
}

bool RayTriangle(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b,
                 const Vector3& c, RayHit& hit) {
    float t;
    if (!IntersectTriangle(origin, dir, maxT, a, b, c, t)) return false;
    Vector3 n = math::Normalized(glm::cross(b - a, c - a));
    if (glm::dot(n, dir) > 0.0f) n = -n;
    hit.t = t;
    hit.normal = n;
    return true;
}

// Starts from 0 rather than minus infinity, so unlike in RayObb an origin inside the box passes,
// with tEnter = 0. invDir holds the reciprocals of the direction; where one is infinite, an origin
// outside that slab empties the interval. The outputs are written even when the result is false.
bool RayAabb(const Vector3& origin, const Vector3& invDir, float maxT, const Vector3& lo, const Vector3& hi,
             float& tEnter, float& tExit) {
    tEnter = 0.0f;
    tExit = maxT;
    for (int i = 0; i < 3; ++i) {
        float t1 = (lo[i] - origin[i]) * invDir[i];
        float t2 = (hi[i] - origin[i]) * invDir[i];
        if (t1 > t2) std::swap(t1, t2);
        // NaN (a ray lying in a slab's plane) compares false and leaves the interval unchanged.
        if (t1 > tEnter) tEnter = t1;
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    return true;
}

}  // namespace platform::detail
