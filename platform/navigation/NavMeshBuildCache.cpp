/*
 * Answers a request for a navigation mesh from the cheapest source that has it: an entry in
 * memory, then a bake on disk, then a full build. Results are kept as blobs, from which Restore
 * makes a separate mesh for each caller. Keys, disk access and building run without the mutex,
 * which is held only for short steps on the entry list, its size and the counters. Two threads may
 * therefore build the same input at once; Store keeps the first result.
 */
#include "platform/navigation/NavMeshBuildCache.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/navigation/internal/NavMeshBlob.h"

namespace platform {

NavMeshBuildCache& NavMeshBuildCache::Global() {
    static NavMeshBuildCache cache;
    return cache;
}

std::unique_ptr<NavMeshData> NavMeshBuildCache::Obtain(const NavMeshGeometry& geometry,
                                                       const NavMeshBuildSettings& settings,
                                                       NavMeshBuildReport* report,
                                                       const NavMeshBakeOptions& bakes) {
    NavMeshBuildReport local;
    NavMeshBuildReport& r = report ? *report : local;
    // Nothing to build from: as quick as a lookup, and no entry to keep.
    if (geometry.empty()) return NavMeshData::Build(geometry, settings, &r);

    NavMeshBuildKey key = NavMeshBuildKey::Of(geometry, settings);
    if (std::shared_ptr<const detail::NavMeshBlob> cached = Find(key)) {
        // Find returned a shared owner, so the blob stays alive here even if another thread evicts
        // its entry meanwhile.
        auto mesh = NavMeshData::Restore(*cached, &r);
        r.origin = NavMeshOrigin::Cached;
        return mesh;
    }

    auto blob = std::make_shared<detail::NavMeshBlob>();
    NavMeshOrigin origin = NavMeshOrigin::Built;
    if (!bakes.directory.empty()) {
        switch (NavMeshBake::Read(bakes.directory, key, *blob)) {
            case NavMeshBake::ReadResult::Read:
                origin = NavMeshOrigin::Baked;
                break;
            case NavMeshBake::ReadResult::Rejected: {
                Log::Warning(fmt::format("Navigation mesh: the bake {} is damaged; building instead",
                                         NavMeshBake::FileFor(bakes.directory, key).string()));
                // The braces of this case end the lock: the mutex is not recursive, and the build
                // branch below locks it again.
                std::lock_guard lock(mutex_);
                ++stats_.bakesRejected;
                break;
            }
            case NavMeshBake::ReadResult::Missing:
                break;
        }
    }
    // Also reached after a rejected bake; assigning the new blob replaces whatever the failed read
    // left in it.
    if (origin == NavMeshOrigin::Built) {
        *blob = detail::BuildNavMeshBlob(geometry, settings);
        bool written = false, tried = false;
        if (bakes.write && !bakes.directory.empty()) {
            tried = true;
            std::string error;
            written = NavMeshBake::Write(bakes.directory, key, *blob, &error);
            if (!written) Log::Warning(fmt::format("Navigation mesh: not baked: {}", error));
        }
        std::lock_guard lock(mutex_);
        ++stats_.builds;
        if (tried) ++(written ? stats_.bakesWritten : stats_.bakeWriteFailures);
    } else {
        std::lock_guard lock(mutex_);
        ++stats_.bakesRead;
    }
    auto mesh = NavMeshData::Restore(*blob, &r);
    r.origin = origin;
    // Comes last because the key and the blob are moved away, and Restore still had to read the
    // blob.
    Store(std::move(key), std::move(blob));
    return mesh;
}

// Unlike Obtain, this looks for no existing bake and writes the file even when the mesh comes from
// the cache.
bool NavMeshBuildCache::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             const std::filesystem::path& directory, std::string* error) {
    NavMeshBuildKey key = NavMeshBuildKey::Of(geometry, settings);
    std::shared_ptr<const detail::NavMeshBlob> blob = Find(key);
    if (!blob) {
        blob = std::make_shared<detail::NavMeshBlob>(detail::BuildNavMeshBlob(geometry, settings));
        std::lock_guard lock(mutex_);
        ++stats_.builds;
    }
    const bool written = NavMeshBake::Write(directory, key, *blob, error);
    {
        std::lock_guard lock(mutex_);
        ++(written ? stats_.bakesWritten : stats_.bakeWriteFailures);
    }
    Store(std::move(key), std::move(blob));
    return written;
}

std::shared_ptr<const detail::NavMeshBlob> NavMeshBuildCache::Find(const NavMeshBuildKey& key) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!(it->key == key)) continue;
        // Moves the node to the front without copying it, so the back stays the least recently
        // used entry, the one EvictLocked drops first.
        entries_.splice(entries_.begin(), entries_, it);
        ++stats_.hits;
        return it->blob;
    }
    return nullptr;
}

void NavMeshBuildCache::Store(NavMeshBuildKey key, std::shared_ptr<const detail::NavMeshBlob> blob) {
    // Measured before the key and the blob are moved into the entry, and kept there so that
    // eviction subtracts exactly what was added.
    const std::size_t bytes = blob->byteSize() + key.bytes().size() + sizeof(Entry);
    std::lock_guard lock(mutex_);
    // A result larger than the whole cache would push out every other entry and then itself; with
    // a capacity of 0 this turns every entry away.
    if (bytes > capacity_) return;
    for (const Entry& e : entries_)
        if (e.key == key) return;  // another thread built it meanwhile
    entries_.push_front(Entry{std::move(key), std::move(blob), bytes});
    size_ += bytes;
    EvictLocked();
}

// The caller must hold mutex_. With a capacity of 100 and entries of 40, 30 and 50 from front to
// back, dropping the last brings the total from 120 to 70.
void NavMeshBuildCache::EvictLocked() {
    while (size_ > capacity_ && !entries_.empty()) {
        size_ -= entries_.back().bytes;
        entries_.pop_back();
    }
}

void NavMeshBuildCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    size_ = 0;
}

std::size_t NavMeshBuildCache::capacityBytes() const {
    std::lock_guard lock(mutex_);
    return capacity_;
}

void NavMeshBuildCache::capacityBytes(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    capacity_ = bytes;
    EvictLocked();
}

std::size_t NavMeshBuildCache::sizeBytes() const {
    std::lock_guard lock(mutex_);
    return size_;
}

std::size_t NavMeshBuildCache::entryCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

NavMeshBuildCache::Stats NavMeshBuildCache::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void NavMeshBuildCache::ResetStats() {
    std::lock_guard lock(mutex_);
    stats_ = {};
}

}  // namespace platform
