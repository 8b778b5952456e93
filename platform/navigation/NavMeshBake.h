#pragma once
// Baked navigation meshes: files holding a built mesh together with the exact input it was built
// from (the bytes of its NavMeshBuildKey) and the builder version. A bake is used only when that
// input equals the build's input byte for byte and the file is whole (checksum, sizes, every tile's
// layout); anything else is ignored and the mesh is built as usual — a stale or damaged bake costs a
// build, never a wrong mesh. The checks catch damage and stale files, not forgery: a bake is trusted
// like the content beside it.
//
// One directory holds the bakes, one file per input, named "navmesh-<hash>.bin" after the key's
// hash. Files are written to a temporary name and renamed into place, so a reader never sees half a
// file and several processes baking the same level at once do no harm.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/navigation/NavMeshBuildKey.h"

namespace platform {

namespace detail {
struct NavMeshBlob;
}

struct NavMeshBakeOptions {
    std::filesystem::path directory;  // where bakes are looked for (and written); empty: no bakes
    bool write = false;               // bake every mesh that had to be built
};

namespace NavMeshBake {

inline constexpr const char* kFilePrefix = "navmesh-";
inline constexpr const char* kFileExtension = ".bin";

std::filesystem::path FileFor(const std::filesystem::path& directory, const NavMeshBuildKey& key);
// Removes every bake file (and leftover temporary file) from the directory, leaving other files
// alone: a bake tool clears the old bakes before baking the current content. Returns how many went.
int RemoveAll(const std::filesystem::path& directory);

// Module internals (the build cache uses these).
enum class ReadResult { Read, Missing, Rejected };
ReadResult Read(const std::filesystem::path& directory, const NavMeshBuildKey& key, detail::NavMeshBlob& out);
// Creates the directory when missing. False (with `error` set) when the file could not be written.
bool Write(const std::filesystem::path& directory, const NavMeshBuildKey& key,
           const detail::NavMeshBlob& blob, std::string* error = nullptr);

}  // namespace NavMeshBake

}  // namespace platform
