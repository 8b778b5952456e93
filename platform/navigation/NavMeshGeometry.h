#pragma once
// NavMeshGeometry: the triangle soup a navigation mesh is built from, in world space, grouped into
// sources (one collider, one authored mesh). Each source carries its area and whether it encloses a
// solid volume: a solid source (a box, a sphere, a capsule) blocks the space inside it, so no walkable
// island is made inside a closed shape that is taller than the agent.
//
// Winding does not matter: each source is turned so that its faces point outwards (solid sources) or
// mostly upwards (open sources) before it is built.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct NavMeshGeometrySource {
    int firstTriangle = 0;
    int triangleCount = 0;
    int area = 0;  // 0..15; the mesh's polygons of this source carry area bit (1 << area)
    bool solid = false;
};

class NavMeshGeometry {
public:
    static constexpr int kAreaCount = 16;

    // Appends one source. `indices` index into `vertices` (three per triangle); triangles with an
    // index out of range are skipped. Returns false (and adds nothing) when no triangle is usable.
    bool AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area = 0,
                      bool solid = false);
    // An axis-aligned box as a solid source.
    void AddBox(const Vector3& min, const Vector3& max, int area = 0);
    // A horizontal rectangle at height `y`, as an open source.
    void AddPlane(float minX, float minZ, float maxX, float maxZ, float y, int area = 0);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<NavMeshGeometrySource>& sources() const { return sources_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<NavMeshGeometrySource> sources_;
};

}  // namespace platform
