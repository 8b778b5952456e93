/*
 * Adds the world-space triangles of a physics collider to the geometry a navigation mesh is built
 * from. Components that are not colliders, disabled colliders and triggers return false before
 * scratch or geometry is touched.
 */
#include "platform/navigation/internal/ColliderGeometry.h"

#include "platform/navigation/NavMeshGeometry.h"
#include "platform/physics/Collider.h"

namespace platform::detail {

bool AppendColliderGeometry(const Component& component, NavMeshGeometry& geometry, ColliderScratch& scratch) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    if (!collider || !collider->enabled() || collider->isTrigger()) return false;
    // AppendWorldTriangles adds to what is there, so leftovers from the previous collider would be
    // added again.
    scratch.vertices.clear();
    scratch.indices.clear();
    collider->AppendWorldTriangles(scratch.vertices, scratch.indices);
    return geometry.AddTriangles(scratch.vertices, scratch.indices, 0,
                                 collider->shapeType() != ColliderShape::Mesh);
}

}  // namespace platform::detail
