/*
 * Turns a build's input into one byte string and a hash over it, writing the fields in a fixed
 * order so that the same input gives the same bytes.
 */
#include "platform/navigation/NavMeshBuildKey.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include "platform/navigation/internal/ByteStream.h"
#include "platform/navigation/internal/NavMeshBlob.h"

namespace platform {

NavMeshBuildKey NavMeshBuildKey::Of(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavMeshBuildKey key;
    std::vector<unsigned char>& out = key.bytes_;
    out.reserve(64 + geometry.vertices().size() * sizeof(Vector3) + geometry.indices().size() * sizeof(int) +
                geometry.sources().size() * 16);
    detail::ByteWriter w(out);
    w.Put(kBuilderVersion);
    w.Put(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    // Sanitized first, so raw settings the builder treats alike share a key: at the default cell
    // size, agent radii of 60 and 500 both become about 41.67.
    detail::AppendSettings(settings.Sanitized(), out);
    // Each list is preceded by its length, so bytes of one list cannot pass for those of the next.
    w.Put(static_cast<std::uint32_t>(geometry.vertices().size()));
    for (const Vector3& v : geometry.vertices()) w.Put(v);
    w.Put(static_cast<std::uint32_t>(geometry.indices().size()));
    for (int i : geometry.indices()) w.Put(static_cast<std::int32_t>(i));
    w.Put(static_cast<std::uint32_t>(geometry.sources().size()));
    for (const NavMeshGeometrySource& s : geometry.sources()) {
        w.Put(static_cast<std::int32_t>(s.firstTriangle));
        w.Put(static_cast<std::int32_t>(s.triangleCount));
        w.Put(static_cast<std::int32_t>(s.area));
        w.Put(static_cast<std::uint8_t>(s.solid ? 1 : 0));
    }
    key.hash_ = detail::HashBytes(out);
    return key;
}

std::string NavMeshBuildKey::HashText() const {
    return fmt::format("{:016x}", hash_);
}

}  // namespace platform
