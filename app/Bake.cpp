/*
 * Bakes navigation data by running the game once per level, in order from level 1. Each run is
 * unattended, with idle input, and is set to stop at mission start. The first run also tells how
 * many levels there are, and the first failure ends the whole command.
 */
#include "Bake.h"

#include <cstdio>
#include <filesystem>

#include "Arguments.h"
#include "GameRun.h"
#include "platform/navigation/NavMeshBake.h"

namespace app {

namespace {

RunReport BakeLevel(const std::string& contentDir, const std::string& directory, int level) {
    PlayOptions play = UnattendedRun(contentDir, level);
    play.input = PlayOptions::Input::Idle;
    play.stopAtMissionStart = true;
    play.bakeNavigationTo = directory;
    return RunGame(play);
}

}  // namespace

int RunBake(const std::string& contentDir) {
    const std::string directory = (std::filesystem::path(contentDir) / kNavigationBakeDir).string();
    // Old bakes go before the first run, so a failure partway leaves only the levels baked so far.
    const int removed = platform::NavMeshBake::RemoveAll(directory);
    if (removed > 0)
        std::printf("dronestrike bake: removed %d old bakes from %s\n", removed, directory.c_str());
    int levels = 1;  // known after the first level has loaded
    for (int level = 1; level <= levels; ++level) {
        const RunReport report = BakeLevel(contentDir, directory, level);
        // A run can exit cleanly and still report no bake; that counts as a failure too, returned
        // as kExitContentOrGameError.
        if (report.exitCode != kExitOk || report.navigationBake.empty()) {
            std::fprintf(stderr, "dronestrike bake: level %d could not be baked\n", level);
            return report.exitCode != kExitOk ? report.exitCode : kExitContentOrGameError;
        }
        // Moves the loop's bound: if level 1 reports three levels, the loop goes on to 2 and 3.
        levels = static_cast<int>(report.levels.size());
        const char* name = report.missions.empty() ? "" : report.missions.front().levelName.c_str();
        std::printf("dronestrike bake: level %d '%s' baked into %s\n", level, name, directory.c_str());
    }
    return kExitOk;
}

}  // namespace app
