#pragma once
// The build list, content/build.json: the scene files of the game in build-index order.
//   { "scenes": ["scenes/Boot.scene.json", "scenes/Menu.scene.json"] }
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {

struct BuildList {
    // Normalised content paths; the index is the build index. An entry that was refused is empty.
    std::vector<std::string> scenes;

    // Reads root/build.json; every problem goes to `errors`.
    static BuildList Load(const std::filesystem::path& root, ContentErrors& errors);
    int IndexOf(const std::string& scenePath) const;
};

}  // namespace platform
