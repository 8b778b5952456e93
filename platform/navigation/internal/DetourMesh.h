#pragma once
// Private to the navigation module: the Detour objects behind NavMeshData, shared with the crowd.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "platform/navigation/NavMeshData.h"

namespace platform {

namespace detour {

// Routes Recast's and Detour's allocations through operator new, so leak checkers and the
// benchmark's allocation counter see them. Idempotent.
void UseEngineAllocator();

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// The include flags of an area mask: bit i selects area i; -1 selects all.
inline unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(std::uint32_t(areaMask) & 0xFFFFu);
}

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

}  // namespace detour

struct NavMeshData::Impl {
    static constexpr int kQueryNodes = 4096;

    std::unique_ptr<dtNavMesh, detour::MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, detour::QueryDeleter> query;
    NavMeshBuildSettings settings;
    int tiles = 0;
    int polygons = 0;
    Vector3 bounds[2];  // of the input geometry

    // Scratch for the queries.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolygons);
    std::vector<float> straight = std::vector<float>(3 * (kMaxPathPolygons + 2));

    // Nearest polygon to `pos` inside `extents` passing `filter`; 0 when none.
    dtPolyRef FindNearest(const Vector3& pos, const Vector3& extents, const dtQueryFilter& filter,
                          Vector3& nearest) const;
};

}  // namespace platform
