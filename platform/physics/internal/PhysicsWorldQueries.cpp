// Ray and overlap queries over the query tree, with exact shape tests. Nothing here allocates.
//
// The walks skip the tree's subtrees without a layer in the query's mask. That leaves out only colliders
// the mask rejects anyway and keeps the order of the others, so every answer is the one a full walk
// gives (also which colliders fill a result buffer that is too small).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/internal/PhysicsWorld.h"

namespace platform::detail {

namespace {

// A finite length for a ray of unlimited length: up to where it leaves the tree's box.
bool ClipToTree(const QueryTree& tree, const Vector3& origin, const Vector3& dir, float& maxT) {
    // Only an infinite maxDistance is clipped, since both callers have already turned away zero,
    // negative and NaN lengths. A finite length passes unchanged, even when it ends far outside
    // the tree.
    if (std::isfinite(maxT)) return true;
    Vector3 lo, hi;
    if (!tree.RootBounds(lo, hi)) return false;
    Vector3 inv;
    // A zero component gets a huge finite inverse. With infinity, a zero offset times the inverse
    // would be NaN.
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
    float t0, t1;
    if (!RayAabb(origin, inv, std::numeric_limits<float>::max(), lo, hi, t0, t1)) return false;
    // The extra unit keeps surfaces on the far side of the box within reach despite rounding: a
    // ray leaving the box at 40 is walked up to 41.
    maxT = t1 + 1.0f;
    return true;
}

}  // namespace

// UseGlobal leaves the switch and takes the world's current setting, so a change to that setting
// affects the next query.
bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
    switch (q) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

// The tree's mask test cannot replace this one. An attached collider's entry also answers to its
// body's layer, while a query goes by the collider's own. The unsigned cast makes a mask of -1
// mean all 32 layers. Colliders queued for destruction are hidden here until the next step retires
// them.
bool PhysicsWorld::Accepts(const ColliderRecord& c, std::int32_t mask, bool hitTriggers) const {
    return c.active && ((std::uint32_t(mask) >> (c.layer & 31)) & 1u) && (!c.trigger || hitTriggers) &&
           !c.collider->destroyRequested();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::int32_t mask,
                           QueryTriggerInteraction q) {
    // This has to come before the tree is read, because the sync may move entries in it.
    if (autoSync_) SyncTransforms();
    const Vector3 dir = math::Normalized(ray.direction);
    // The negated comparison also rejects a NaN distance.
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    float maxT = maxDistance;
    if (!ClipToTree(tree_, ray.origin, dir, maxT)) return false;
    const bool hitTriggers = HitTriggers(q);
    const ColliderRecord* best = nullptr;
    RayHit bestHit;
    int bestTriangle = -1;
    tree_.QueryRay(ray.origin, dir, maxT, [&](void* data, float& limit) {
        const ColliderRecord& c = *static_cast<const ColliderRecord*>(data);
        if (!Accepts(c, mask, hitTriggers)) return;
        RayHit h;
        int triangle;
        // Equal distances keep the collider found first.
        if (detail::Raycast(c.geom, ray.origin, dir, limit, h, triangle) && (!best || h.t < bestHit.t)) {
            best = &c;
            bestHit = h;
            bestTriangle = triangle;
            // Lowering the limit prunes the rest of the walk: after a hit at 3, boxes that the ray
            // enters beyond 3 are skipped.
            limit = h.t;
        }
    }, std::uint32_t(mask));
    if (!best) return false;
    // A caller that only wants a yes or no may pass null.
    if (hit) {
        hit->point = ray.origin + dir * bestHit.t;
        hit->normal = bestHit.normal;
        hit->distance = bestHit.t;
        hit->triangleIndex = bestTriangle;
        hit->collider = best->ref;
    }
    return true;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                  std::int32_t mask, QueryTriggerInteraction q) {
    if (autoSync_) SyncTransforms();
    const Vector3 dir = math::Normalized(ray.direction);
    if (results.empty() || dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return 0;
    float maxT = maxDistance;
    if (!ClipToTree(tree_, ray.origin, dir, maxT)) return 0;
    const bool hitTriggers = HitTriggers(q);
    // The buffer is a member that keeps its capacity between calls, so two of these queries must
    // not run on one world at the same time.
    scratchHits_.clear();
    // Unlike Raycast, the visitor leaves the limit alone, because every hit has to be gathered
    // before the nearest can be chosen.
    tree_.QueryRay(ray.origin, dir, maxT, [&](void* data, float& limit) {
        ColliderRecord& c = *static_cast<ColliderRecord*>(data);
        if (!Accepts(c, mask, hitTriggers)) return;
        RayHit h;
        int triangle;
        if (detail::Raycast(c.geom, ray.origin, dir, limit, h, triangle))
            scratchHits_.push_back({h.t, &c, h.normal, triangle});
    }, std::uint32_t(mask));
    const std::size_t n = std::min(scratchHits_.size(), results.size());
    // Only the first n places are sorted. With 10 hits and room for 4, the 4 nearest come out in
    // order of distance; hits at equal distance have no fixed order.
    std::partial_sort(scratchHits_.begin(), scratchHits_.begin() + std::ptrdiff_t(n), scratchHits_.end(),
                      [](const ScratchHit& a, const ScratchHit& b) { return a.t < b.t; });
    for (std::size_t i = 0; i < n; ++i) {
        const ScratchHit& s = scratchHits_[i];
        RaycastHit& out = results[i];
        out.point = ray.origin + dir * s.t;
        out.normal = s.normal;
        out.distance = s.t;
        out.triangleIndex = s.triangle;
        out.collider = s.record->ref;
    }
    return int(n);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::int32_t mask, QueryTriggerInteraction q) {
    if (autoSync_) SyncTransforms();
    // The visitor writes before it checks for room, so an empty buffer must be turned away here. A
    // radius of 0 is valid and tests a single point; a negative or NaN one finds nothing.
    if (results.empty() || !(radius >= 0.0f)) return 0;
    const bool hitTriggers = HitTriggers(q);
    std::size_t count = 0;
    tree_.QueryAabb(center - Vector3(radius), center + Vector3(radius), [&](void* data) {
        const ColliderRecord& c = *static_cast<const ColliderRecord*>(data);
        if (Accepts(c, mask, hitTriggers) && OverlapsSphere(c.geom, center, radius)) results[count++] = c.collider;
        // Returning false ends the walk once the buffer is full, so a result equal to the buffer's
        // size may mean that more colliders overlap.
        return count < results.size();
    }, std::uint32_t(mask));
    return int(count);
}

int PhysicsWorld::OverlapCapsule(const Vector3& a, const Vector3& b, float radius, std::span<Collider*> results,
                                 std::int32_t mask, QueryTriggerInteraction q) {
    if (autoSync_) SyncTransforms();
    if (results.empty() || !(radius >= 0.0f)) return 0;
    const bool hitTriggers = HitTriggers(q);
    std::size_t count = 0;
    // The ends may come in either order. For ends (0,0,0) and (0,2,0) with radius 0.5 the box runs
    // from (-0.5,-0.5,-0.5) to (0.5,2.5,0.5); the exact test then drops colliders that only touch
    // its corners.
    tree_.QueryAabb(glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius), [&](void* data) {
        const ColliderRecord& c = *static_cast<const ColliderRecord*>(data);
        if (Accepts(c, mask, hitTriggers) && OverlapsCapsule(c.geom, a, b, radius)) results[count++] = c.collider;
        return count < results.size();
    }, std::uint32_t(mask));
    return int(count);
}

}  // namespace platform::detail
