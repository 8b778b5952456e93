#pragma once
// The Bullet side of a mesh collider: its triangles in the mesh's own (unscaled) space, a bounding
// volume tree over them, and the box around them.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform::detail {

struct MeshBvh {
    MeshBvh(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    ~MeshBvh();
    MeshBvh(const MeshBvh&) = delete;
    MeshBvh& operator=(const MeshBvh&) = delete;

    bool empty() const { return triangleCount == 0; }

    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    int triangleCount = 0;
    Vector3 localMin{0}, localMax{0};
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace platform::detail
