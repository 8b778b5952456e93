#pragma once
// dronestrike bake: bakes the navigation mesh of every level of the level list into the content
// (<content>/baked/navigation), so a mission's first load reads its mesh instead of building it.
// Each level is started in a fresh engine on an empty in-memory saved game, exactly as a mission
// starts in the game, and its mesh is baked once the mission has loaded. The old bakes go first, so
// the directory holds the bakes of the current content only. Run it again after changing a level's
// ground, cover or navigation settings: a stale bake is never used, it only costs the build again.
#include <string>

namespace app {

inline constexpr const char* kNavigationBakeDir = "baked/navigation";

// Returns dronestrike's exit code: 0 when every level was baked.
int RunBake(const std::string& contentDir);

}  // namespace app
