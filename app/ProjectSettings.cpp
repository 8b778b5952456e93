/*
 * Loads the settings assets in two passes: the first gathers and checks the directory's entries,
 * the second loads them in sorted order. Failures of single files are remembered while the rest go
 * on, so one run reports them all, whereas an unreadable directory ends the load at once.
 */
#include "ProjectSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace app {

namespace {
// The size test comes first, since the unsigned subtraction would wrap for a name shorter than the
// suffix.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool LoadProjectSettings(platform::AssetDatabase& database) {
    namespace fs = std::filesystem;
    const fs::path dir = database.root() / "settings";
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    if (!fs::is_directory(dir, ec)) {
        platform::Log::Error(fmt::format("settings: {} is not a directory", dir.string()));
        return false;
    }
    std::vector<std::string> names;
    bool ok = true;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Kept apart from ec, which ends the loop: a failed type check concerns this entry alone.
        std::error_code kind;
        if (EndsWith(name, ".json") && !it->is_regular_file(kind)) {
            // Never opened: a FIFO would block the run, a directory or a link loop cannot be read.
            platform::Log::Error(fmt::format("settings/{}: not a regular file", name));
            ok = false;
            continue;
        }
        names.push_back(std::move(name));
    }
    if (ec) {
        platform::Log::Error(fmt::format("settings: cannot read {}: {}", dir.string(), ec.message()));
        return false;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = "settings/" + name;
        if (EndsWith(name, ".asset.json")) {
            // LoadAsset stands to the left of &&, so files after a failed one are still loaded.
            ok = database.LoadAsset(path) != nullptr && ok;
        } else if (EndsWith(name, ".json")) {
            platform::Log::Warning(
                fmt::format("{}: not read: project settings are data assets named *.asset.json", path));
        }
    }
    return ok;
}

}  // namespace app
