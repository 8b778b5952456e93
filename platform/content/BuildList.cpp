/*
 * Reads build.json into a list of scene paths whose positions are the build indices. A problem
 * that leaves no usable scene array ends the load with an empty list, while a bad entry is
 * recorded and the loop goes on, so one run can report several. The list is returned either way,
 * so only the errors tell whether it is complete.
 */
#include "platform/content/BuildList.h"

#include <fmt/format.h>

#include "platform/content/ContentPath.h"
#include "platform/content/internal/Json.h"

namespace platform {

using content::ChildPath;
using content::Json;
using content::KindOfJson;

BuildList BuildList::Load(const std::filesystem::path& root, ContentErrors& errors) {
    BuildList out;
    const std::string file = "build.json";
    std::string text, why;
    if (!ReadContentFile(root, file, text, why)) {
        errors.push_back({file, "/", "cannot read the build list: " + why});
        return out;
    }
    Json doc;
    if (!content::ParseJson(text, file, doc, errors)) return out;
    if (!doc.is_object()) {
        errors.push_back({file, "/", "the build list is an object: {\"scenes\": [...]}"});
        return out;
    }
    // Points into doc, which must outlive the loop below.
    const Json* scenes = nullptr;
    for (const auto& [key, value] : doc.items()) {
        if (key == "scenes")
            scenes = &value;
        else
            errors.push_back({file, ChildPath("/", key),
                              fmt::format("unknown field '{}' (the build list has scenes)", key)});
    }
    if (!scenes) {
        errors.push_back({file, "/", "the build list needs \"scenes\""});
        return out;
    }
    if (!scenes->is_array()) {
        errors.push_back({file, "/scenes", "expected an array of scene paths, got " + KindOfJson(*scenes)});
        return out;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const Json& s = (*scenes)[i];
        const std::string at = ChildPath("/scenes", i);
        // A bad entry keeps its slot (empty), so the build indices after it stay right.
        out.scenes.emplace_back();
        if (!s.is_string()) {
            errors.push_back({file, at, "expected a scene path, got " + KindOfJson(s)});
            continue;
        }
        // An entry gets at most one error, from the first check it fails. Duplicates are compared
        // in normalised form, so "a/./B.scene.json" after "a/B.scene.json" is caught. The entry's
        // own slot is still empty at that point, so it cannot match itself.
        NormalizedPath n = NormalizeContentPath(s.get<std::string>());
        if (!n.ok()) {
            errors.push_back({file, at, n.error});
        } else if (KindOfPath(n.path) != ContentKind::Scene) {
            errors.push_back({file, at, fmt::format("'{}' is not a scene file (*.scene.json)", n.path)});
        } else if (!ContentFileExists(root, n.path)) {
            errors.push_back({file, at, fmt::format("scene '{}' does not exist", n.path)});
        } else if (out.IndexOf(n.path) >= 0) {
            errors.push_back({file, at, fmt::format("scene '{}' is listed twice", n.path)});
        } else {
            out.scenes.back() = n.path;
        }
    }
    return out;
}

// Compares exact text, so scenePath must already be normalised. An empty path would match the
// first refused slot.
int BuildList::IndexOf(const std::string& scenePath) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scenePath) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
