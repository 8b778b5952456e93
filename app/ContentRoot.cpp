/*
 * Builds the ordered candidate list, then takes the first entry that is a directory; the same list
 * feeds the error message.
 */
#include "ContentRoot.h"

namespace app {

namespace fs = std::filesystem;

std::string ContentRootSearch::NotFoundMessage() const {
    std::string text = "content directory not found (give one with --content DIR); looked in:";
    for (const fs::path& p : tried) text += "\n  " + p.string();
    return text;
}

ContentRootSearch FindContentRoot() {
    ContentRootSearch search;
    search.tried.emplace_back("content");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link can't be read, only ./content is tried.
    if (!ec && exe.has_parent_path()) {
        const fs::path dir = exe.parent_path();
        search.tried.push_back(dir / "content");
        // Normalised as text: /usr/bin gives /usr/share/dronestrike/content.
        search.tried.push_back((dir / ".." / "share" / "dronestrike" / "content").lexically_normal());
        search.tried.push_back((dir / ".." / ".." / ".." / "content").lexically_normal());
    }
    for (const fs::path& candidate : search.tried) {
        if (fs::is_directory(candidate, ec)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

}  // namespace app
