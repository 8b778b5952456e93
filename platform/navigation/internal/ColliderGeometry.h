#pragma once
// Private to the navigation module: the surfaces of physics colliders as navigation geometry.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Component;
class NavMeshGeometry;

namespace detail {

struct ColliderScratch {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

// When `component` is an enabled, non-trigger collider, appends its world-space surface (boxes,
// spheres and capsules as solids, meshes as surfaces) and returns true.
bool AppendColliderGeometry(const Component& component, NavMeshGeometry& geometry, ColliderScratch& scratch);

}  // namespace detail
}  // namespace platform
