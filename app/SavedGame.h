#pragma once
// The saved game as the app sees it: the level list of the content (assets/levels/Levels.asset.json,
// the one the level screens use), the progress and balances it reads for the report and the digest,
// and the copies of the store that travel with a recording (see GameRun.h).
#include <filesystem>
#include <memory>
#include <string>

#include "RunReport.h"

namespace platform {
class AssetDatabase;
class PrefsStore;
}  // namespace platform
namespace Game::LevelManagement {
class LevelsData;
}

namespace app {

inline constexpr const char* kLevelListPath = "assets/levels/Levels.asset.json";

// The level list, or null when the content has none (its errors, if it has one that fails, are logged).
Game::LevelManagement::LevelsData* LoadLevelList(platform::AssetDatabase& database);
bool AllLevelsCompleted(const Game::LevelManagement::LevelsData& levels);
// Balances, current level index and every level's progress from the current store.
void ReadSavedGame(const Game::LevelManagement::LevelsData* levels, RunReport& report);

// The saved game that goes with a recording: "<recording>.prefs.db".
std::filesystem::path PrefsSnapshotPath(const std::string& recording);
// Copies the store's file beside the recording (after a checkpoint, so the copy is whole); an
// in-memory store removes a stale copy instead, so the replay starts empty as the recording did.
// False (with a message on stderr) when the copy cannot be written.
bool SnapshotPrefsForRecording(platform::PrefsStore& store, const std::string& recording);

// The store of a replay: a private copy of the recording's saved game in a temporary folder, removed
// when this goes; an in-memory store when the recording has none.
class ReplayPrefs {
public:
    ReplayPrefs() = default;
    ~ReplayPrefs();
    ReplayPrefs(const ReplayPrefs&) = delete;
    ReplayPrefs& operator=(const ReplayPrefs&) = delete;

    std::unique_ptr<platform::PrefsStore> Open(const std::string& recording);

private:
    std::filesystem::path dir_;
};

}  // namespace app
