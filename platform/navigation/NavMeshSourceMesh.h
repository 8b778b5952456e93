#pragma once
// NavMeshSourceMesh: an authored triangle mesh (local space, three indices per triangle) that the
// navigation mesh is built from, for walkable geometry that has no collider. The component itself is
// the mark: it contributes while enabled on an active object, whatever the object's static flags.
// `area` (0..15) is the area its polygons get; `solid` says it encloses a volume (the inside is not
// walkable). Enabling or disabling it, or setting a new mesh, asks for a rebuild.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class NavMeshGeometry;

class NavMeshSourceMesh : public Behaviour {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::int32_t>& indices() const { return indices_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices);
    std::int32_t area() const { return area_; }
    void area(std::int32_t value);
    bool solid() const { return solid_; }
    void solid(bool value);

    // Appends the mesh in world space.
    void AppendTo(NavMeshGeometry& geometry) const;

    void Serialize(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> vertices_;
    std::vector<std::int32_t> indices_;
    std::int32_t area_ = 0;
    bool solid_ = false;
};

}  // namespace platform
