#pragma once
// NavMeshBuildKey: the exact input of a navigation-mesh build as bytes — the builder's version, the
// settings as the builder uses them (sanitized) and every vertex, index and source of the geometry —
// and a 64-bit hash of those bytes. Keys are equal only when their bytes are: the hash finds a
// candidate, the bytes decide, so a hash collision can never hand out another level's mesh.
//
// Floats are compared by their bits: 0 and -0 (or two different not-a-numbers) make different keys,
// which only costs a build.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform {

class NavMeshBuildKey {
public:
    // Bump whenever the builder may make a different mesh from the same input (a change of its
    // pipeline or of a constant it uses): every cached and baked mesh of the older builder is then
    // rebuilt instead of used.
    static constexpr std::uint32_t kBuilderVersion = 1;

    static NavMeshBuildKey Of(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    std::uint64_t hash() const { return hash_; }
    std::span<const unsigned char> bytes() const { return bytes_; }
    // The hash as 16 hexadecimal digits (names bake files).
    std::string HashText() const;

    friend bool operator==(const NavMeshBuildKey& a, const NavMeshBuildKey& b) {
        return a.hash_ == b.hash_ && a.bytes_ == b.bytes_;
    }

private:
    std::vector<unsigned char> bytes_;
    std::uint64_t hash_ = 0;
};

}  // namespace platform
