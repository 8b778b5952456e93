/*
 * Holds a triangle mesh and filters its indices on both ways in, SetMesh and loading, before
 * ShapeChanged tells the world. Later users of indices_ therefore see whole triangles that refer
 * to existing vertices.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Archive.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/WorldShape.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    DropInvalidTriangles();
    ShapeChanged();
}

void MeshCollider::DropInvalidTriangles() {
    const int vertexCount = static_cast<int>(vertices_.size());
    std::size_t write = 0;
    // One or two leftover indices count as one dropped triangle: with 8 indices the loop reads two
    // triangles, and the last two indices are cut off by the resize.
    std::size_t dropped = indices_.size() % 3 != 0 ? 1 : 0;
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ++dropped;
            continue;
        }
        // Compacts in place; write never passes t, so no index is overwritten before it is read.
        indices_[write++] = a;
        indices_[write++] = b;
        indices_[write++] = c;
    }
    indices_.resize(write);
    if (dropped > 0)
        Log::Warning(fmt::format("MeshCollider: dropped {} triangle(s) with indices outside its {} vertices.",
                                 dropped, vertexCount));
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, nullptr, shape);
    detail::AppendTriangles(shape, vertices, indices);
}

void MeshCollider::Serialize(Archive& ar) {
    Collider::Serialize(ar);
    ar.Field("vertices", vertices_);
    ar.Field("indices", indices_);
}

void MeshCollider::OnAfterLoad() {
    DropInvalidTriangles();
    Collider::OnAfterLoad();
}

}  // namespace platform
