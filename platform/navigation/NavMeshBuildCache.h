#pragma once
// NavMeshBuildCache: where the navigation system gets its meshes. A build of the same input (the
// same geometry, byte for byte, and the same settings) always makes the same mesh, so it is made
// once per process and copied after that: a retry of a level, a scene loaded again or a simulator
// worker playing the level again gets its mesh at once. Before building, a bake of exactly this
// input is looked for (see NavMeshBake.h), so even a first load can skip Recast.
//
// Cached, baked and built meshes are the same mesh, bit for bit (tile references, links and all):
// the cache keeps the tiles exactly as the builder made them and every mesh, a fresh one included,
// is assembled from such tiles the same way. Replays do not depend on how a mesh was obtained.
//
// The cache holds whole inputs and results, least recently used first out once it holds more than
// capacityBytes() (64 MiB by default; 0 turns it off). It is a pure memo — nothing an engine does
// changes what it returns — so it lives for the process and needs no reset between engines or tests.
// Safe to use from several threads; a build runs outside the lock.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuildKey.h"
#include "platform/navigation/NavMeshData.h"

namespace platform {

namespace detail {
struct NavMeshBlob;
}

class NavMeshBuildCache {
public:
    struct Stats {
        std::uint64_t hits = 0;           // meshes copied from the cache
        std::uint64_t builds = 0;         // meshes built by Recast
        std::uint64_t bakesRead = 0;      // meshes read from a bake
        std::uint64_t bakesRejected = 0;  // bake files found but not for this input, or damaged
        std::uint64_t bakesWritten = 0;
        std::uint64_t bakeWriteFailures = 0;
    };

    static constexpr std::size_t kDefaultCapacityBytes = std::size_t(64) << 20;

    // The process's cache.
    static NavMeshBuildCache& Global();

    // The mesh for this input: copied from the cache, else read from the bake in `bakes.directory`
    // made for exactly this input, else built (and, with `bakes.write`, baked). The result goes into
    // the cache in both latter cases. `report->origin` says which happened; the rest of the report
    // reads as if it had been built now. Null, as with NavMeshData::Build, when nothing walkable is
    // found.
    std::unique_ptr<NavMeshData> Obtain(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                        NavMeshBuildReport* report = nullptr,
                                        const NavMeshBakeOptions& bakes = {});

    // Writes the bake of this input into `directory` (the mesh from the cache, else built and
    // cached). False, with `error` set, when the file cannot be written.
    bool Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
              const std::filesystem::path& directory, std::string* error = nullptr);

    void Clear();
    std::size_t capacityBytes() const;
    // Evicts at once down to the new capacity.
    void capacityBytes(std::size_t bytes);
    std::size_t sizeBytes() const;
    std::size_t entryCount() const;
    Stats stats() const;
    void ResetStats();

private:
    struct Entry {
        NavMeshBuildKey key;
        std::shared_ptr<const detail::NavMeshBlob> blob;
        std::size_t bytes = 0;
    };

    std::shared_ptr<const detail::NavMeshBlob> Find(const NavMeshBuildKey& key);
    void Store(NavMeshBuildKey key, std::shared_ptr<const detail::NavMeshBlob> blob);
    void EvictLocked();

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::size_t capacity_ = kDefaultCapacityBytes;
    std::size_t size_ = 0;
    Stats stats_;
};

}  // namespace platform
