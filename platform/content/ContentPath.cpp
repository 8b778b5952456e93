/*
 * Turns authored path text into one relative form, classifies it by suffix and reads the file
 * behind it. NormalizeContentPath works on text alone: it stops ".." from climbing out of the root
 * but cannot see links, so ReadContentFile resolves those on disk and compares again. The
 * functions that join a path to the root do not normalise it themselves; they expect that to be
 * done already.
 */
#include "platform/content/ContentPath.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform {

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Compares whole path elements, not characters: root "/a/b" accepts "/a/b/c" but rejects "/a/bc".
// Both paths must be resolved first, because ".." is compared literally.
bool IsBelow(const std::filesystem::path& root, const std::filesystem::path& p) {
    auto r = root.begin(), x = p.begin();
    for (; r != root.end(); ++r, ++x) {
        if (r->empty()) continue;  // a trailing separator
        if (x == p.end() || *r != *x) return false;
    }
    return true;
}

}  // namespace

NormalizedPath NormalizeContentPath(std::string_view raw) {
    NormalizedPath out;
    if (raw.empty()) {
        out.error = "the path is empty";
        return out;
    }
    for (char c : raw) {
        if (c == '\\') {
            out.error = "the path '" + std::string(raw) + "' must use '/' as separator";
            return out;
        }
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed, and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            out.error = "the path contains a control character";
            return out;
        }
    }
    // The second test catches drive prefixes such as "C:x".
    if (raw.front() == '/' || (raw.size() >= 2 && raw[1] == ':')) {
        out.error = "the path '" + std::string(raw) + "' leaves the content root (paths are relative to it)";
        return out;
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // start may equal the size: "a/" ends with an empty part, which is dropped below. After the
    // last part start becomes size + 1 and the loop ends.
    while (start <= raw.size()) {
        std::size_t end = raw.find('/', start);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view part = raw.substr(start, end - start);
        // "a/../b/./c" pushes a, pops it, pushes b, skips "." and pushes c, giving "b/c".
        // "a/../../b" fails at the second ".." because nothing is left to pop.
        if (part == "..") {
            if (parts.empty()) {
                out.error = "the path '" + std::string(raw) + "' leaves the content root";
                return out;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        out.error = "the path '" + std::string(raw) + "' names no file";
        return out;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.path += '/';
        out.path += parts[i];
    }
    return out;
}

// Matching is case-sensitive, and the build list counts only at the root: "x/build.json" is
// Unknown.
ContentKind KindOfPath(std::string_view path) {
    if (EndsWith(path, ".scene.json")) return ContentKind::Scene;
    if (EndsWith(path, ".template.json")) return ContentKind::Template;
    if (EndsWith(path, ".asset.json")) return ContentKind::Asset;
    if (path == "build.json") return ContentKind::BuildList;
    return ContentKind::Unknown;
}

std::string_view KindName(ContentKind kind) {
    switch (kind) {
        case ContentKind::Scene:
            return "scene";
        case ContentKind::Template:
            return "object template";
        case ContentKind::Asset:
            return "data asset";
        case ContentKind::BuildList:
            return "build list";
        case ContentKind::Unknown:
            return "unknown file";
    }
    return "?";
}

std::string StemOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // ".json" must stay last, or "Boot.scene.json" would give "Boot.scene" instead of "Boot".
    for (std::string_view suffix : {".scene.json", ".template.json", ".asset.json", ".json"}) {
        if (EndsWith(name, suffix)) return std::string(name.substr(0, name.size() - suffix.size()));
    }
    return std::string(name);
}

// Returns an empty string for a regular file, following links, and otherwise the reason it is not
// one.
std::string DescribeNotAFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) return "it is a link loop";
    switch (st.type()) {
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "it is a directory, not a file";
        case fs::file_type::fifo:
            return "it is a FIFO (named pipe), not a file";
        case fs::file_type::socket:
            return "it is a socket, not a file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "it is a device, not a file";
        case fs::file_type::not_found: {
            // status follows links, so a dangling link looks missing; symlink_status examines the
            // link itself and tells the two apart.
            std::error_code linkEc;
            if (fs::is_symlink(fs::symlink_status(path, linkEc))) return "it is a link to nothing";
            return "the file does not exist";
        }
        default:
            break;
    }
    if (ec) return "it cannot be examined: " + ec.message();
    return "it is not a regular file";
}

// A file system error counts as not existing.
bool ContentFileExists(const std::filesystem::path& root, const std::string& contentPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(root / contentPath, ec);
}

bool ReadContentFile(const std::filesystem::path& root, const std::string& contentPath, std::string& text,
                     std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path full = root / contentPath;
    // Checked before opening, because opening a FIFO that has no writer can block.
    if (std::string why = DescribeNotAFile(full); !why.empty()) {
        error = std::move(why);
        return false;
    }
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    const fs::path realFile = fs::weakly_canonical(full, ec);
    if (ec || !IsBelow(realRoot, realFile)) {
        error = "the file leaves the content root through a link";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "the file cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

}  // namespace platform
