#pragma once
// Private to the navigation module: a built navigation mesh as plain data — the Detour tiles exactly
// as the builder made them (before a mesh links them), in the order they are added, with the mesh
// parameters. Every NavMeshData is made from one of these (NavMeshData::Restore), whether the tiles
// were just built, found in the build cache or read from a bake, so all three give the same mesh,
// bit for bit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform::detail {

struct NavMeshBlob {
    NavMeshBuildSettings settings;  // sanitized
    Vector3 bounds[2] = {Vector3(0), Vector3(0)};
    // Detour's mesh parameters (dtNavMeshParams), kept here free of Detour's headers.
    struct Params {
        float orig[3] = {0, 0, 0};
        float tileWidth = 0, tileHeight = 0;
        std::int32_t maxTiles = 0, maxPolys = 0;
    } params;
    // The builder's report: input size and its message; tile and polygon counts come from the mesh.
    int inputTriangles = 0;
    std::string message;
    std::vector<std::vector<unsigned char>> tiles;

    std::size_t byteSize() const;
};

// Runs Recast over the geometry (NavMeshBuilder.cpp). A blob without tiles is a refusal; its
// message says why.
NavMeshBlob BuildNavMeshBlob(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

// A 64-bit hash of bytes (not cryptographic: it picks candidates and catches damaged files).
std::uint64_t HashBytes(std::span<const unsigned char> bytes, std::uint64_t seed = 0);

// The settings as bytes, every field in a fixed order.
void AppendSettings(const NavMeshBuildSettings& settings, std::vector<unsigned char>& out);

// The blob as bytes and back. Reading checks every size against the bytes at hand and every tile's
// layout against its header; nullopt when anything does not fit.
void AppendBlob(const NavMeshBlob& blob, std::vector<unsigned char>& out);
std::optional<NavMeshBlob> ReadBlob(std::span<const unsigned char> bytes);

// The size Detour's layout gives a tile of this header; 0 when the header is not a Detour tile of
// this library's version.
std::size_t TileDataSize(std::span<const unsigned char> tile);

}  // namespace platform::detail
