/*
 * Collects triangles from many sources into one shared vertex list and one index list. AddBox and
 * AddPlane make their corners and pass them to AddTriangles, which filters the triangles, shifts
 * their indices and records the source as a contiguous triangle range.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool NavMeshGeometry::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area,
                                   bool solid) {
    // Taken before anything is appended: with 100 vertices stored, a new index 2 becomes 102.
    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(vertices.size());
    const std::size_t firstIndex = indices_.size();
    // One or two leftover indices are ignored, so 7 indices give 2 triangles.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const Vector3 &va = vertices[std::size_t(a)], &vb = vertices[std::size_t(b)],
                      &vc = vertices[std::size_t(c)];
        if (!std::isfinite(va.x + va.y + va.z + vb.x + vb.y + vb.z + vc.x + vc.y + vc.z)) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
    }
    const int added = static_cast<int>((indices_.size() - firstIndex) / 3);
    if (added == 0) return false;
    // The vertices go in whole, unused ones included, because the stored indices count on their
    // original positions. Doing it after the check leaves the lists unchanged when no triangle was
    // usable.
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    NavMeshGeometrySource source;
    source.firstTriangle = static_cast<int>(firstIndex / 3);
    source.triangleCount = added;
    // Out-of-range areas are clamped, not refused: 20 becomes 15 and -1 becomes 0.
    source.area = std::clamp(area, 0, kAreaCount - 1);
    source.solid = solid;
    sources_.push_back(source);
    return true;
}

void NavMeshGeometry::AddBox(const Vector3& min, const Vector3& max, int area) {
    // Corners 0..3 are the bottom ring and 4..7 the top one, with corner i + 4 right above corner
    // i.
    const Vector3 v[8] = {
        {min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z},
        {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z},
    };
    static constexpr int kIndices[36] = {
        0, 1, 2, 0, 2, 3,  // bottom
        4, 6, 5, 4, 7, 6,  // top
        0, 4, 5, 0, 5, 1,  // -z
        1, 5, 6, 1, 6, 2,  // +x
        2, 6, 7, 2, 7, 3,  // +z
        3, 7, 4, 3, 4, 0,  // -x
    };
    AddTriangles(v, kIndices, area, true);
}

void NavMeshGeometry::AddPlane(float minX, float minZ, float maxX, float maxZ, float y, int area) {
    const Vector3 v[4] = {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}};
    static constexpr int kIndices[6] = {0, 2, 1, 0, 3, 2};
    AddTriangles(v, kIndices, area, false);
}

// The lists are emptied together, since indices and sources refer to positions in the others.
void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    sources_.clear();
}

}  // namespace platform
