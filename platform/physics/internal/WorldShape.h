#pragma once
// A collider's shape in world space, as the queries and the contact code see it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/Geometry.h"

namespace platform {
class MeshCollider;
}

namespace platform::detail {

struct MeshBvh;

struct WorldShape {
    ColliderShape type = ColliderShape::Box;
    // Every shape uses center and rotation; boxes also use halfExtents.
    Obb box;
    float radius = 0.0f;          // sphere, capsule
    Vector3 p0{0}, p1{0};         // capsule segment
    int capsuleAxis = 1;          // capsule axis in the collider's frame
    Vector3 scale{1};             // absolute world scale the shape was computed with
    Matrix4x4 meshToWorld{1.0f};  // mesh: vertex space to world (includes the centre offset)
    Matrix4x4 worldToMesh{1.0f};
    const MeshCollider* mesh = nullptr;
    MeshBvh* bvh = nullptr;       // optional tree over the mesh triangles
    Vector3 aabbMin{0}, aabbMax{0};

    const Vector3& center() const { return box.center; }
    bool empty() const;
};

// From the collider's current transform.
void ComputeWorldShape(const Collider& collider, MeshBvh* bvh, WorldShape& out);
// From a given world matrix, rotation and scale of the collider's transform.
void ComputeWorldShape(const Collider& collider, MeshBvh* bvh, const Matrix4x4& localToWorld,
                       const Quaternion& rotation, const Vector3& lossyScale, WorldShape& out);

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);
bool OverlapsCapsule(const WorldShape& shape, const Vector3& a, const Vector3& b, float radius);
bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& dir, float maxT, RayHit& hit,
             int& triangleIndex);
// Radius of a sphere that fits inside the shape (for sweeping fast bodies); 0 for meshes.
float InscribedRadius(const WorldShape& shape);
void AppendTriangles(const WorldShape& shape, std::vector<Vector3>& vertices, std::vector<int>& indices);

}  // namespace platform::detail
