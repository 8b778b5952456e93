#pragma once
// NavMeshData: a Detour navigation mesh built with Recast from a triangle soup, and the queries on it.
// Knows nothing of scenes or components; the navigation system builds one from a scene's geometry.
//
// The mesh is tiled (tileSize cells per side), so large levels stay within Detour's per-tile limits.
// Areas: each polygon carries the area of the source it came from (0..15); an area mask selects
// areas by bit, and -1 means all of them.
//
// Queries reuse buffers owned by the mesh, so they allocate nothing (a NavMeshPath's corner list only
// grows when a longer path than ever before is returned). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

namespace detail {
struct NavMeshBlob;
}

// Where a mesh came from: built by Recast, or a copy of one built before for the same input (the
// process's build cache, or a bake file). All three give the same mesh, bit for bit.
enum class NavMeshOrigin { Built, Cached, Baked };

struct NavMeshBuildReport {
    bool built = false;
    NavMeshOrigin origin = NavMeshOrigin::Built;
    int tiles = 0;
    int polygons = 0;
    int inputTriangles = 0;
    std::string message;  // why nothing was built, or a warning about dropped tiles
};

class NavMeshData {
public:
    // Longest polygon corridor a path query explores; longer paths come back partial.
    static constexpr int kMaxPathPolygons = 2048;

    // Runs Recast (no cache; see NavMeshBuildCache for the cached path). Null when the geometry
    // holds no walkable surface for the agent (the report says why).
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              NavMeshBuildReport* report = nullptr);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The mesh made from built tiles (module internals: the builder, the cache and bakes use it).
    static std::unique_ptr<NavMeshData> Restore(const detail::NavMeshBlob& blob, NavMeshBuildReport* report);

    const NavMeshBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;
    // A hash of the whole Detour mesh: its parameters and every tile's reference and bytes (links
    // included). Equal meshes give equal fingerprints; replays can check they run on the same mesh.
    std::uint64_t Fingerprint() const;

    // Fills `path` with the corners from `from` to `to` over the areas of `areaMask`; returns whether a
    // complete or partial path was found. Both ends must lie within QueryExtents() of the mesh.
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // The nearest point on the mesh (straight-line distance) within `maxDistance`, or none.
    std::optional<NavMeshHit> SamplePosition(const Vector3& position, float maxDistance, int areaMask);

    // Module internals (the crowd reaches the Detour objects through this).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
