#pragma once
// Collider: the shape a scene object presents to the physics world, for contacts and queries.
//
// A collider joins the world when it is enabled on an active object and leaves it when disabled or
// destroyed. It belongs to the nearest enabled Rigidbody on its own object or an ancestor (its
// attachedRigidbody) and then moves with that body; without one it is static. A trigger collider takes
// no part in the simulation and reports overlaps instead (OnTriggerEnter/Stay/Exit) when one side of the
// pair has a rigid body.
//
// Sizes follow the object's world scale: `center` is in the object's local space, box sizes scale per
// axis, sphere radii by the largest axis, capsule radii by the largest of the two axes across the
// capsule. The attachment to a rigid body is resolved when the collider or a body above it is enabled;
// reparenting an enabled collider under another body takes effect on its next enable.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Rigidbody;

namespace detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace detail

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Mesh };

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The point of the collider nearest to `position` (world space); `position` itself when it lies
    // inside. Mesh colliders are surfaces: they answer with the nearest point on a triangle.
    Vector3 ClosestPoint(const Vector3& position) const;
    // World-space axis-aligned bounds of the collider's current shape.
    Bounds bounds() const;

    // Appends the collider's surface as world-space triangles (indices refer to `vertices`, offset by
    // its size on entry). Boxes give 12 triangles, spheres and capsules a coarse tessellation, meshes
    // their own triangles. Every triangle is wound so that cross(b - a, c - a) points out of the shape.
    virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;
    virtual ColliderShape shapeType() const = 0;

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // Subclasses call this when a shape parameter changed, so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    detail::ColliderRecord* record_ = nullptr;
    detail::PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
