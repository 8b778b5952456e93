/*
 * Copies a triangle list into flat arrays, takes the box around the vertices, and builds a Bullet
 * triangle tree that reads those arrays in place.
 */
#include "platform/physics/internal/MeshBvh.h"

#include <algorithm>

namespace platform::detail {

MeshBvh::MeshBvh(const std::vector<Vector3>& v, const std::vector<int>& i) : indices(i) {
    triangleCount = static_cast<int>(indices.size() / 3);
    // Drops a trailing partial triangle: 8 indices give 2 triangles, so 6 are kept.
    indices.resize(static_cast<std::size_t>(triangleCount) * 3);
    vertices.reserve(v.size() * 3);
    if (!v.empty()) localMin = localMax = v[0];
    for (const Vector3& p : v) {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
        vertices.push_back(p.z);
        localMin = glm::min(localMin, p);
        localMax = glm::max(localMax, p);
    }
    if (triangleCount == 0 || v.empty()) {
        triangleCount = 0;
        return;
    }
    array = std::make_unique<btTriangleIndexVertexArray>(triangleCount, indices.data(), 3 * int(sizeof(int)),
                                                         int(v.size()), vertices.data(), 3 * int(sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
}

MeshBvh::~MeshBvh() {
    // The shape holds a raw pointer to the array, so it goes first.
    shape.reset();
    array.reset();
}

}  // namespace platform::detail
