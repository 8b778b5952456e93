/*
 * Turns a navigation mesh blob into bytes and back, and hashes runs of bytes. The format has no
 * field tags: writer and reader go through the same fields in the same order, so a change on one
 * side needs the same change on the other. ReadBlob returns a blob only when the parameters are in
 * range, each tile's length equals what TileDataSize computes and no bytes are left over.
 */
#include "platform/navigation/internal/NavMeshBlob.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "platform/navigation/internal/ByteStream.h"

namespace platform::detail {

namespace {

// Spreads each input bit over the whole word. Every step can be undone, so different inputs give
// different results; 0 stays 0.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The settings in a fixed order, so that a new field cannot slip past the bytes unnoticed.
static_assert(sizeof(NavMeshBuildSettings) == 12 * 4, "a new build setting must be written and read here");
// Eleven floats and one 32-bit integer make the 48 bytes that the assertion above checks.
void PutSettings(ByteWriter& w, const NavMeshBuildSettings& s) {
    for (float v :
         {s.agentRadius, s.agentHeight, s.maxSlope, s.stepHeight, s.cellSize, s.cellHeight, s.minRegionArea,
          s.maxEdgeLength, s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError})
        w.Put(v);
    w.Put(static_cast<std::int32_t>(s.tileSize));
}
// Single reads go unchecked because a failed reader stays failed; the one test at the end covers
// them all.
bool GetSettings(ByteReader& r, NavMeshBuildSettings& s) {
    for (float* v : {&s.agentRadius, &s.agentHeight, &s.maxSlope, &s.stepHeight, &s.cellSize, &s.cellHeight,
                     &s.minRegionArea, &s.maxEdgeLength, &s.maxSimplificationError, &s.detailSampleDistance,
                     &s.detailSampleMaxError})
        r.Get(*v);
    std::int32_t tileSize = 0;
    r.Get(tileSize);
    s.tileSize = tileSize;
    return r.ok();
}

}  // namespace

std::uint64_t HashBytes(std::span<const unsigned char> bytes, std::uint64_t seed) {
    // The length goes into the start value, so inputs that differ only in trailing zero bytes
    // start from different states.
    std::uint64_t h = Mix(seed ^ 0x9e3779b97f4a7c15ULL ^ bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied because the bytes may not be aligned for a 64-bit read. A 20-byte input gives two
        // words here and leaves 4 bytes for the tail.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ Mix(word)) * 0x100000001b3ULL;
    }
    std::uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    // The 1 is added because Mix maps 0 to 0, so an empty or all-zero tail still changes the hash.
    return Mix(h ^ Mix(tail + 1));
}

// Approximate memory use: it counts the bytes held, not the spare capacity of the string and
// vectors.
std::size_t NavMeshBlob::byteSize() const {
    std::size_t n = sizeof(*this) + message.size();
    for (const auto& t : tiles) n += t.size() + sizeof(t);
    return n;
}

void AppendSettings(const NavMeshBuildSettings& settings, std::vector<unsigned char>& out) {
    ByteWriter w(out);
    PutSettings(w, settings);
}

void AppendBlob(const NavMeshBlob& blob, std::vector<unsigned char>& out) {
    ByteWriter w(out);
    PutSettings(w, blob.settings);
    for (const Vector3& b : blob.bounds) w.Put(b);
    w.Put(blob.params);
    w.Put(static_cast<std::int32_t>(blob.inputTriangles));
    w.PutString(blob.message);
    w.Put(static_cast<std::uint32_t>(blob.tiles.size()));
    // Each tile is preceded by its 32-bit length, so one of 1000 bytes takes 1004.
    for (const auto& tile : blob.tiles) w.PutBytes(tile);
}

std::optional<NavMeshBlob> ReadBlob(std::span<const unsigned char> bytes) {
    ByteReader r(bytes);
    NavMeshBlob blob;
    GetSettings(r, blob.settings);
    for (Vector3& b : blob.bounds) r.Get(b);
    r.Get(blob.params);
    std::int32_t triangles = 0;
    r.Get(triangles);
    blob.inputTriangles = triangles;
    r.GetString(blob.message);
    std::uint32_t count = 0;
    r.Get(count);
    // The limits the builder itself keeps (at most 2^14 tiles, 22 bits of tile and polygon ids).
    const NavMeshBlob::Params& p = blob.params;
    // Adding the three origin values tests them together, since a NaN or an infinity in one makes
    // the sum non-finite.
    const bool paramsFit = p.maxTiles >= 1 && p.maxTiles <= (1 << 14) && p.maxPolys >= 1 &&
                           p.maxPolys <= (1 << 22) && std::isfinite(p.tileWidth) && p.tileWidth > 0 &&
                           std::isfinite(p.tileHeight) && p.tileHeight > 0 &&
                           std::isfinite(p.orig[0] + p.orig[1] + p.orig[2]);
    // Comes before reserve, so a damaged count cannot ask for a huge allocation.
    if (!r.ok() || !paramsFit || count > std::uint32_t(p.maxTiles)) return std::nullopt;
    blob.tiles.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::span<const unsigned char> tile;
        if (!r.GetBytes(tile) || TileDataSize(tile) != tile.size()) return std::nullopt;
        blob.tiles.emplace_back(tile.begin(), tile.end());
    }
    if (!r.atEnd()) return std::nullopt;
    return blob;
}

// Works out from the header alone how long a Detour tile must be. Returns 0 when the bytes are too
// few for a header, or its magic, version or counts do not fit.
std::size_t TileDataSize(std::span<const unsigned char> tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return 0;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return 0;
    // Bounds the counts so the int conversion below cannot overflow: a 12-byte vertex times 2^24
    // is about 201 million.
    constexpr int kMaxCount = 1 << 24;
    for (int c : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (c < 0 || c > kMaxCount) return 0;
    auto part = [](std::size_t unit, int count) {
        // Detour starts each part of a tile on a 4-byte boundary, so each size is rounded up
        // before it is added: 10 would become 12.
        return std::size_t(dtAlign4(int(unit * std::size_t(count))));
    };
    return part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) +
           part(sizeof(dtPoly), h.polyCount) + part(sizeof(dtLink), h.maxLinkCount) +
           part(sizeof(dtPolyDetail), h.detailMeshCount) + part(sizeof(float) * 3, h.detailVertCount) +
           part(4, h.detailTriCount) + part(sizeof(dtBVNode), h.bvNodeCount) +
           part(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

}  // namespace platform::detail
