/*
 * Turns a collider and its transform into world-space geometry and answers closest-point, overlap,
 * ray and triangle queries on it. ComputeWorldShape has to run first: it fills the fields that
 * belong to the collider's type, and each query switches on that type. Boxes, spheres and capsules
 * are solved directly from a few numbers. A mesh stays in its own space: queries carry their box
 * or ray into that space to pick candidate triangles, then measure those in world space. The
 * result points at the mesh collider and its tree without owning them, so both must outlive its
 * use.
 */
#include "platform/physics/internal/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/MeshBvh.h"

namespace platform::detail {

namespace {

// Dropping w is right for affine matrices, where it stays 1.
Vector3 TransformPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

// Bounds all eight transformed corners, since after a rotation any of them can be the extreme one.
// The bits of i choose the corner: i = 5 (binary 101) takes hi.x, lo.y, hi.z. The result encloses
// the rotated box and is usually larger than it.
void TransformAabb(const Matrix4x4& m, const Vector3& lo, const Vector3& hi, Vector3& outLo, Vector3& outHi) {
    outLo = Vector3(std::numeric_limits<float>::max());
    outHi = Vector3(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const Vector3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vector3 w = TransformPoint(m, c);
        outLo = glm::min(outLo, w);
        outHi = glm::max(outHi, w);
    }
}

float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Boxes that merely touch count as overlapping.
bool AabbOverlap(const Vector3& aLo, const Vector3& aHi, const Vector3& bLo, const Vector3& bHi) {
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z &&
           aHi.z >= bLo.z;
}

// Calls f(a, b, c, triangleIndex) with world-space vertices for every triangle that may touch the
// world box [lo, hi]; f returns false to stop.
template <class F>
class TriangleVisitor final : public btTriangleCallback {
public:
    // Keeps references to the matrix and the callback, so both must outlive the visitor.
    TriangleVisitor(const Matrix4x4& toWorld, F& f) : toWorld_(toWorld), f_(f) {}
    void processTriangle(btVector3* t, int, int index) override {
        // Bullet's callback returns nothing and so cannot end the walk; triangles delivered after
        // f has asked to stop are ignored here.
        if (stopped_) return;
        const Vector3 a = TransformPoint(toWorld_, Vector3(float(t[0].x()), float(t[0].y()), float(t[0].z())));
        const Vector3 b = TransformPoint(toWorld_, Vector3(float(t[1].x()), float(t[1].y()), float(t[1].z())));
        const Vector3 c = TransformPoint(toWorld_, Vector3(float(t[2].x()), float(t[2].y()), float(t[2].z())));
        if (!f_(a, b, c, index)) stopped_ = true;
    }

private:
    const Matrix4x4& toWorld_;
    F& f_;
    bool stopped_ = false;
};

// Bounds the world box again in mesh space, so f receives a superset and must do its own exact
// test. With a tree Bullet picks the triangles; without one every triangle's box is checked in
// turn.
template <class F>
void ForEachMeshTriangle(const WorldShape& s, const Vector3& lo, const Vector3& hi, F&& f) {
    Vector3 localLo, localHi;
    TransformAabb(s.worldToMesh, lo, hi, localLo, localHi);
    if (s.bvh && s.bvh->shape) {
        // Callers pass named lambdas, so F is deduced as a reference type and the visitor's F&
        // collapses to that same reference.
        TriangleVisitor<F> visitor(s.meshToWorld, f);
        s.bvh->shape->processAllTriangles(&visitor, btVector3(localLo.x, localLo.y, localLo.z),
                                          btVector3(localHi.x, localHi.y, localHi.z));
        return;
    }
    if (!s.mesh) return;
    const auto& v = s.mesh->vertices();
    const auto& idx = s.mesh->indices();
    // Indices that do not fill a triangle are ignored: with 7 of them t takes 0 and 3, and the
    // last is left out.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3& a = v[std::size_t(idx[t])];
        const Vector3& b = v[std::size_t(idx[t + 1])];
        const Vector3& c = v[std::size_t(idx[t + 2])];
        if (!AabbOverlap(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), localLo, localHi)) continue;
        if (!f(TransformPoint(s.meshToWorld, a), TransformPoint(s.meshToWorld, b), TransformPoint(s.meshToWorld, c),
               int(t / 3)))
            return;
    }
}

// Ray against the mesh: a tree walk along the ray when there is a tree.
class RayTriangleVisitor final : public btTriangleCallback {
public:
    RayTriangleVisitor(const Matrix4x4& toWorld, const Vector3& origin, const Vector3& dir, float maxT)
        : toWorld_(toWorld), origin_(origin), dir_(dir), maxT_(maxT) {}
    void processTriangle(btVector3* t, int, int index) override {
        Consider(TransformPoint(toWorld_, Vector3(float(t[0].x()), float(t[0].y()), float(t[0].z()))),
                 TransformPoint(toWorld_, Vector3(float(t[1].x()), float(t[1].y()), float(t[1].z()))),
                 TransformPoint(toWorld_, Vector3(float(t[2].x()), float(t[2].y()), float(t[2].z()))), index);
    }
    // Keeps the nearest hit. Once something is found, its distance becomes the new search length,
    // so farther triangles drop out. On equal distances the first one visited stays, so the
    // reported triangle on a shared edge depends on the visiting order. Vertices arrive in world
    // space, which keeps t in world units under any mesh scale.
    void Consider(const Vector3& a, const Vector3& b, const Vector3& c, int index) {
        RayHit h;
        if (RayTriangle(origin_, dir_, found_ ? best_.t : maxT_, a, b, c, h) && (!found_ || h.t < best_.t)) {
            best_ = h;
            triangle_ = index;
            found_ = true;
        }
    }
    bool found() const { return found_; }
    const RayHit& best() const { return best_; }
    int triangle() const { return triangle_; }

private:
    const Matrix4x4& toWorld_;
    Vector3 origin_, dir_;
    float maxT_;
    RayHit best_;
    int triangle_ = -1;
    bool found_ = false;
};

// The radius limits which triangles are looked at, not the result. A triangle whose box reaches
// into the search cube is measured in full, so the squared distance returned can exceed radius *
// radius. Infinity means no triangle was visited, and `closest` is then left as it was.
float MeshDistanceSqToPoint(const WorldShape& s, const Vector3& p, float radius, Vector3& closest) {
    float best = std::numeric_limits<float>::infinity();
    auto visit = [&](const Vector3& a, const Vector3& b, const Vector3& c, int) {
        const Vector3 q = ClosestPointOnTriangle(p, a, b, c);
        const float d = math::SqrMagnitude(q - p);
        if (d < best) {
            best = d;
            closest = q;
        }
        return true;
    };
    ForEachMeshTriangle(s, p - Vector3(radius), p + Vector3(radius), visit);
    return best;
}

// Adds a triangle wound so that its normal points along `outward`.
void PushTriangle(std::vector<int>& indices, int a, int b, int c, const std::vector<Vector3>& v,
                  const Vector3& outward) {
    const Vector3 n = glm::cross(v[std::size_t(b)] - v[std::size_t(a)], v[std::size_t(c)] - v[std::size_t(a)]);
    // Swapping two corners reverses the normal. Callers can therefore list corners in either
    // order.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// A latitude-longitude sphere around the origin of a frame with `up` as its pole axis; the upper half
// is shifted by +offset and the lower half by -offset along the axis (a capsule when offset > 0).
void AppendRoundShape(const Vector3& center, const Quaternion& frame, int upAxis, float radius, float offset,
                      std::vector<Vector3>& vertices, std::vector<int>& indices) {
    constexpr int kLon = 8;
    constexpr int kLat = 6;  // rings from pole to pole, even so that the equator splits the halves
    // The arrays may already hold other shapes, so every index below is offset by this base.
    const int base = int(vertices.size());
    auto axisVector = [&](int i) {
        Vector3 e(0.0f);
        e[i] = 1.0f;
        return frame * e;
    };
    const Vector3 up = axisVector(upAxis);
    // The other two axes follow in cyclic order: for upAxis 1 (Y), right is Z and fwd is X.
    const Vector3 right = axisVector((upAxis + 1) % 3);
    const Vector3 fwd = axisVector((upAxis + 2) % 3);
    // Rings 0..kLat, with the equator ring doubled when the shape is a capsule.
    std::vector<float> heights;
    std::vector<float> ringRadii;
    std::vector<float> shifts;
    for (int i = 0; i <= kLat; ++i) {
        const float theta = float(M_PI) * float(i) / float(kLat);
        const float h = std::cos(theta), rr = std::sin(theta);
        // The two equator rings have the same radius but are shifted apart by offset each way, and
        // the band between them becomes the capsule's straight wall. A sphere has 7 rings and a
        // capsule 8, poles included.
        if (i == kLat / 2 && offset > 0.0f) {
            heights.insert(heights.end(), {h, h});
            ringRadii.insert(ringRadii.end(), {rr, rr});
            shifts.insert(shifts.end(), {offset, -offset});
        } else {
            heights.push_back(h);
            ringRadii.push_back(rr);
            shifts.push_back(h >= 0.0f ? offset : -offset);
        }
    }
    const int rings = int(heights.size());
    vertices.push_back(center + up * (radius + offset));  // top pole
    // The first and last rings are the poles, single vertices added outside this loop. That gives
    // 5 * 8 + 2 = 42 vertices for a sphere and 6 * 8 + 2 = 50 for a capsule.
    for (int r = 1; r < rings - 1; ++r) {
        for (int j = 0; j < kLon; ++j) {
            const float phi = 2.0f * float(M_PI) * float(j) / float(kLon);
            const Vector3 dir = up * heights[std::size_t(r)] +
                                (right * std::cos(phi) + fwd * std::sin(phi)) * ringRadii[std::size_t(r)];
            vertices.push_back(center + dir * radius + up * shifts[std::size_t(r)]);
        }
    }
    vertices.push_back(center - up * (radius + offset));  // bottom pole
    const int top = base, bottom = int(vertices.size()) - 1;
    // Ring 1 starts right after the top pole, and j wraps so the last column joins the first: ring
    // 2 with j = 8 gives base + 9. Not valid for the poles.
    auto ringVertex = [&](int ring, int j) { return base + 1 + (ring - 1) * kLon + (j % kLon); };
    auto outward = [&](int a, int b, int c) {
        const Vector3 centroid = (vertices[std::size_t(a)] + vertices[std::size_t(b)] + vertices[std::size_t(c)]) / 3.0f;
        // Outward is measured from the nearest point of the axis segment, so triangles on a
        // capsule's wall point straight away from the axis instead of from its centre. With offset
        // 0 the segment shrinks to the centre.
        return centroid - ClosestPointOnSegment(centroid, center - up * offset, center + up * offset);
    };
    auto tri = [&](int a, int b, int c) { PushTriangle(indices, a, b, c, vertices, outward(a, b, c)); };
    // Fans close both ends, joining each pole to its neighbouring ring.
    for (int j = 0; j < kLon; ++j) {
        tri(top, ringVertex(1, j), ringVertex(1, j + 1));
        tri(bottom, ringVertex(rings - 2, j + 1), ringVertex(rings - 2, j));
    }
    // Each cell between neighbouring rings becomes two triangles sharing the diagonal from (r, j)
    // to (r + 1, j + 1).
    for (int r = 1; r < rings - 2; ++r) {
        for (int j = 0; j < kLon; ++j) {
            tri(ringVertex(r, j), ringVertex(r + 1, j), ringVertex(r + 1, j + 1));
            tri(ringVertex(r, j), ringVertex(r + 1, j + 1), ringVertex(r, j + 1));
        }
    }
}

}  // namespace

// Only a mesh can be empty; a box or sphere of zero size is not. When there is a tree, its answer
// replaces the look at the mesh arrays.
bool WorldShape::empty() const {
    if (type != ColliderShape::Mesh) return false;
    if (bvh) return bvh->empty();
    return !mesh || mesh->indices().size() < 3 || mesh->vertices().empty();
}

void ComputeWorldShape(const Collider& collider, MeshBvh* bvh, WorldShape& out) {
    const Transform& t = collider.transform();
    ComputeWorldShape(collider, bvh, t.localToWorldMatrix(), t.rotation(), t.lossyScale(), out);
}

// The matrix and the separate rotation and scale must describe the same transform: the centre
// comes from the matrix, while the size and orientation of the simple shapes come from the other
// two.
void ComputeWorldShape(const Collider& collider, MeshBvh* bvh, const Matrix4x4& m, const Quaternion& rotation,
                       const Vector3& lossyScale, WorldShape& out) {
    out.type = collider.shapeType();
    // Mirroring scales have negative components; the absolute value keeps sizes positive, while
    // the centre is still mirrored through the matrix.
    out.scale = glm::abs(lossyScale);
    out.box.center = TransformPoint(m, collider.center());
    out.box.rotation = rotation;
    // `out` may be reused, so pointers from an earlier call are cleared. Other fields that the new
    // type does not use keep their old values.
    out.mesh = nullptr;
    out.bvh = nullptr;
    const Vector3& c = out.box.center;
    switch (out.type) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            out.box.halfExtents = glm::abs(box.size()) * out.scale * 0.5f;
            const glm::mat3 r = glm::mat3_cast(rotation);
            Vector3 ext(0.0f);
            // Projects the rotated half extents onto each world axis; glm matrices are indexed
            // column first, so r[j][i] is the i component of box axis j. Half extents (1, 2, 3)
            // turned 90 degrees about Z give (2, 1, 3).
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) ext[i] += std::fabs(r[j][i]) * out.box.halfExtents[j];
            out.aabbMin = c - ext;
            out.aabbMax = c + ext;
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // The largest scale component is used so the shape stays a sphere: radius 0.5 under
            // scale (1, 2, 3) becomes 1.5.
            out.radius = std::fabs(sphere.radius()) * MaxComponent(out.scale);
            out.box.halfExtents = Vector3(out.radius);
            out.aabbMin = c - Vector3(out.radius);
            out.aabbMax = c + Vector3(out.radius);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int k = capsule.direction();
            out.capsuleAxis = k;
            // The radius follows the larger of the two scales across the axis, and the height
            // follows the scale along it.
            out.radius = std::fabs(capsule.radius()) * std::max(out.scale[(k + 1) % 3], out.scale[(k + 2) % 3]);
            // Half the distance between the cap centres, as the height includes both caps: height
            // 2 with radius 0.5 gives 1 - 0.5 = 0.5. A height below the diameter would go
            // negative; clamping to 0 turns the capsule into a sphere.
            const float half = std::max(std::fabs(capsule.height()) * out.scale[k] * 0.5f - out.radius, 0.0f);
            Vector3 e(0.0f);
            e[k] = 1.0f;
            const Vector3 axis = rotation * e;
            out.p0 = c - axis * half;
            out.p1 = c + axis * half;
            out.box.halfExtents = Vector3(out.radius);
            out.box.halfExtents[k] = half + out.radius;
            out.aabbMin = glm::min(out.p0, out.p1) - Vector3(out.radius);
            out.aabbMax = glm::max(out.p0, out.p1) + Vector3(out.radius);
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            out.mesh = &mesh;
            out.bvh = bvh;
            // The centre offset is applied before the object's matrix, so it is scaled and rotated
            // with the mesh. Unlike the other shapes, a mesh keeps the full matrix, including any
            // shear or mirroring.
            out.meshToWorld = m * glm::translate(Matrix4x4(1.0f), collider.center());
            out.worldToMesh = glm::inverse(out.meshToWorld);
            Vector3 lo(0.0f), hi(0.0f);
            // The tree supplies stored local bounds; without one each call scans all vertices. A
            // mesh with no vertices and no tree ends up with bounds of a single point.
            if (bvh) {
                lo = bvh->localMin;
                hi = bvh->localMax;
            } else if (!mesh.vertices().empty()) {
                lo = hi = mesh.vertices()[0];
                for (const Vector3& v : mesh.vertices()) {
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                }
            }
            TransformAabb(out.meshToWorld, lo, hi, out.aabbMin, out.aabbMax);
            // For a mesh these are half the size of the world bounds, not extents in the rotated
            // frame, and box.center is the collider's centre, which need not be the middle of
            // those bounds.
            out.box.halfExtents = (out.aabbMax - out.aabbMin) * 0.5f;
            break;
        }
    }
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
    switch (s.type) {
        case ColliderShape::Box:
            return ClosestPointOnObb(p, s.box);
        case ColliderShape::Sphere: {
            const Vector3 d = p - s.center();
            const float len2 = glm::dot(d, d);
            // A point inside is its own closest point. This return also covers p at the exact
            // centre, so the division below never sees a zero length.
            if (len2 <= s.radius * s.radius) return p;
            return s.center() + d * (s.radius / std::sqrt(len2));
        }
        case ColliderShape::Capsule: {
            // A capsule acts as a sphere placed at the segment point nearest to p.
            const Vector3 q = ClosestPointOnSegment(p, s.p0, s.p1);
            const Vector3 d = p - q;
            const float len2 = glm::dot(d, d);
            if (len2 <= s.radius * s.radius) return p;
            return q + d * (s.radius / std::sqrt(len2));
        }
        case ColliderShape::Mesh: {
            if (s.empty()) return p;
            // Grow a box around p until it holds a triangle, then make sure nothing nearer lies outside it.
            const Vector3 outside = glm::max(glm::max(s.aabbMin - p, p - s.aabbMax), Vector3(0.0f));
            // Starts at the distance from p to the mesh bounds, since nothing can be nearer: with
            // bounds up to x = 10 and p at x = 13 that is 3. The floor gives the doubling
            // something to grow from when p is inside the bounds.
            float r = std::max(math::Magnitude(outside), 1e-3f);
            // Distance to the bounds plus their diagonal reaches every point of the mesh, so a
            // search beyond this that finds nothing can give up and return p.
            const float limit = math::Magnitude(s.aabbMax - s.aabbMin) + r + 1.0f;
            Vector3 closest = p;
            for (;;) {
                const float best = MeshDistanceSqToPoint(s, p, r, closest);
                // Triangles not visited lie outside the cube of half side r, so they are farther
                // than r and cannot beat this one.
                if (best <= r * r) return closest;
                if (std::isfinite(best)) {
                    // The hit is farther than r, so something nearer may lie just outside the
                    // cube: with r = 1, a triangle at 1.5 towards a corner can be found while one
                    // at 1.2 straight along an axis is missed. Searching again with the found
                    // distance covers both.
                    MeshDistanceSqToPoint(s, p, std::sqrt(best), closest);
                    return closest;
                }
                if (r > limit) return closest;
                r *= 2.0f;
            }
        }
    }
    return p;
}

// Touching counts as overlap, and squared distances avoid square roots. A mesh is treated as a
// surface: a sphere wholly inside a closed mesh that reaches no triangle does not overlap it.
bool OverlapsSphere(const WorldShape& s, const Vector3& center, float radius) {
    switch (s.type) {
        case ColliderShape::Box:
            return math::SqrMagnitude(ClosestPointOnObb(center, s.box) - center) <= radius * radius;
        case ColliderShape::Sphere: {
            const float r = s.radius + radius;
            return math::SqrMagnitude(center - s.center()) <= r * r;
        }
        case ColliderShape::Capsule: {
            const float r = s.radius + radius;
            return math::SqrMagnitude(center - ClosestPointOnSegment(center, s.p0, s.p1)) <= r * r;
        }
        case ColliderShape::Mesh: {
            bool hit = false;
            auto visit = [&](const Vector3& a, const Vector3& b, const Vector3& c, int) {
                // Overwritten for each triangle, which works because returning false at the first
                // hit keeps later triangles from resetting it.
                hit = math::SqrMagnitude(ClosestPointOnTriangle(center, a, b, c) - center) <= radius * radius;
                return !hit;
            };
            ForEachMeshTriangle(s, center - Vector3(radius), center + Vector3(radius), visit);
            return hit;
        }
    }
    return false;
}

// The query capsule is the segment a-b thickened by radius. Against spheres and capsules both
// radii are added and the thin centre lines compared. As with spheres, a mesh counts by its
// surface alone.
bool OverlapsCapsule(const WorldShape& s, const Vector3& a, const Vector3& b, float radius) {
    switch (s.type) {
        case ColliderShape::Box:
            return SegmentObbDistanceSq(a, b, s.box) <= radius * radius;
        case ColliderShape::Sphere: {
            const float r = s.radius + radius;
            return math::SqrMagnitude(s.center() - ClosestPointOnSegment(s.center(), a, b)) <= r * r;
        }
        case ColliderShape::Capsule: {
            const float r = s.radius + radius;
            // The closest points are required outputs that go unused here.
            Vector3 c1, c2;
            return SegmentSegmentDistanceSq(a, b, s.p0, s.p1, c1, c2) <= r * r;
        }
        case ColliderShape::Mesh: {
            bool hit = false;
            auto visit = [&](const Vector3& t0, const Vector3& t1, const Vector3& t2, int) {
                hit = SegmentTriangleDistanceSq(a, b, t0, t1, t2) <= radius * radius;
                return !hit;
            };
            ForEachMeshTriangle(s, glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius), visit);
            return hit;
        }
    }
    return false;
}

bool Raycast(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxT, RayHit& hit,
             int& triangleIndex) {
    // Stays -1 for every miss and for hits on shapes other than meshes.
    triangleIndex = -1;
    switch (s.type) {
        case ColliderShape::Box:
            return RayObb(origin, dir, maxT, s.box, hit);
        case ColliderShape::Sphere:
            return RaySphere(origin, dir, maxT, s.center(), s.radius, hit);
        case ColliderShape::Capsule:
            return RayCapsule(origin, dir, maxT, s.p0, s.p1, s.radius, hit);
        case ColliderShape::Mesh: {
            if (s.empty()) return false;
            RayTriangleVisitor visitor(s.meshToWorld, origin, dir, maxT);
            if (s.bvh && s.bvh->shape) {
                const Vector3 from = TransformPoint(s.worldToMesh, origin);
                // Maps the end point instead of reusing maxT, because lengths differ between world
                // and mesh space. This needs a finite maxT. Bullet's walk only selects candidates;
                // the visitor measures the hit in world space.
                const Vector3 to = TransformPoint(s.worldToMesh, origin + dir * maxT);
                s.bvh->shape->performRaycast(&visitor, btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
            } else if (s.mesh) {
                const auto& v = s.mesh->vertices();
                const auto& idx = s.mesh->indices();
                for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
                    visitor.Consider(TransformPoint(s.meshToWorld, v[std::size_t(idx[t])]),
                                     TransformPoint(s.meshToWorld, v[std::size_t(idx[t + 1])]),
                                     TransformPoint(s.meshToWorld, v[std::size_t(idx[t + 2])]), int(t / 3));
            }
            if (!visitor.found()) return false;
            hit = visitor.best();
            triangleIndex = visitor.triangle();
            return true;
        }
    }
    return false;
}

// Radius of the largest ball that fits inside: half extents (1, 2, 0.5) give 0.5. A mesh has no
// thickness as a surface, hence 0.
float InscribedRadius(const WorldShape& s) {
    switch (s.type) {
        case ColliderShape::Box:
            return std::min(s.box.halfExtents.x, std::min(s.box.halfExtents.y, s.box.halfExtents.z));
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
            return s.radius;
        case ColliderShape::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

// Adds to whatever the arrays hold, so several shapes can be collected into one triangle list by
// repeated calls.
void AppendTriangles(const WorldShape& s, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    switch (s.type) {
        case ColliderShape::Box: {
            const int base = int(vertices.size());
            for (int i = 0; i < 8; ++i) {
                const Vector3 local((i & 1) ? s.box.halfExtents.x : -s.box.halfExtents.x,
                                    (i & 2) ? s.box.halfExtents.y : -s.box.halfExtents.y,
                                    (i & 4) ? s.box.halfExtents.z : -s.box.halfExtents.z);
                vertices.push_back(s.box.center + s.box.rotation * local);
            }
            // Each face: the four corners whose bit `axis` equals `side`, split into two triangles.
            for (int axis = 0; axis < 3; ++axis) {
                for (int side = 0; side < 2; ++side) {
                    // u and v are the corner bits of the other two axes, so c0 to c3 go round the
                    // face in order. For axis 0, side 1 the corners are 1, 3, 7, 5, split into (1,
                    // 3, 7) and (1, 7, 5).
                    const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
                    const int c0 = base + (side ? bit : 0);
                    const int c1 = c0 + u, c2 = c0 + u + v, c3 = c0 + v;
                    Vector3 n(0.0f);
                    n[axis] = side ? 1.0f : -1.0f;
                    const Vector3 outward = s.box.rotation * n;
                    PushTriangle(indices, c0, c1, c2, vertices, outward);
                    PushTriangle(indices, c0, c2, c3, vertices, outward);
                }
            }
            break;
        }
        case ColliderShape::Sphere:
            // The poles lie on local Y, and the zero offset keeps the equator a single ring.
            AppendRoundShape(s.center(), s.box.rotation, 1, s.radius, 0.0f, vertices, indices);
            break;
        case ColliderShape::Capsule:
            // The offset is half the segment length computed earlier, so a capsule clamped to a
            // sphere passes 0 and gets the sphere's layout.
            AppendRoundShape(s.center(), s.box.rotation, s.capsuleAxis, s.radius,
                             0.5f * math::Magnitude(s.p1 - s.p0), vertices, indices);
            break;
        case ColliderShape::Mesh: {
            if (!s.mesh) break;
            const int base = int(vertices.size());
            for (const Vector3& v : s.mesh->vertices()) vertices.push_back(TransformPoint(s.meshToWorld, v));
            // A mirroring transform turns the winding around; turn it back so normals keep facing out.
            const bool mirrored = glm::determinant(glm::mat3(s.meshToWorld)) < 0.0f;
            const auto& idx = s.mesh->indices();
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                // Mesh indices count from the mesh's own first vertex, so each is moved up by
                // base.
                indices.push_back(base + idx[t]);
                indices.push_back(base + (mirrored ? idx[t + 2] : idx[t + 1]));
                indices.push_back(base + (mirrored ? idx[t + 1] : idx[t + 2]));
            }
            break;
        }
    }
}

}  // namespace platform::detail
