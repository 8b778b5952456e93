#pragma once
// Content paths: relative, '/'-separated paths below the content root ("assets/Player.asset.json").
// They are normalised before use, so "assets/./a/../Player.asset.json" names the same file (and the same
// loaded object) as "assets/Player.asset.json"; a path that would leave the root is refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class ContentKind { Scene, Template, Asset, BuildList, Unknown };

struct NormalizedPath {
    std::string path;   // normalised content path when ok
    std::string error;  // why the path was refused
    bool ok() const { return error.empty(); }
};

NormalizedPath NormalizeContentPath(std::string_view raw);

// The kind of file by its name: *.scene.json, *.template.json, *.asset.json or build.json.
ContentKind KindOfPath(std::string_view path);
std::string_view KindName(ContentKind kind);
// "Boot" for "scenes/Boot.scene.json": the file name without its kind suffix.
std::string StemOf(std::string_view path);

// Reads a content file. Fails (with a reason) when it is missing, unreadable, or when the real path
// leaves the root through a symbolic link.
bool ReadContentFile(const std::filesystem::path& root, const std::string& contentPath, std::string& text,
                     std::string& error);
bool ContentFileExists(const std::filesystem::path& root, const std::string& contentPath);
// Why `path` cannot be read as a content file although something may be there: "the file does not
// exist", "it is a directory, not a file", "it is a FIFO (named pipe), not a file", "it is a link loop"...
// Empty when it is a regular file (through links).
std::string DescribeNotAFile(const std::filesystem::path& path);

}  // namespace platform
