#pragma once
// MeshCollider: a static triangle mesh (local-space vertices, three indices per triangle), offset by
// `center`. It is meant for level geometry: static, or on a kinematic body. On a simulated body it is
// left out of the simulation (with a warning) and still answers queries. Rays hit both faces.
//
// Triangles with an index out of range are dropped (with one warning) when the mesh is set or loaded.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    ColliderShape shapeType() const override { return ColliderShape::Mesh; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    void DropInvalidTriangles();
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
