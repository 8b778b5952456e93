/*
 * Moves progress and balances between the saved game, a report and a recording. Reading goes
 * through the level list, which may be null: the balances are then still reported and the level
 * rows stay empty. A recorded run leaves a snapshot of its store beside the recording, and a
 * replay finds it again through the same path rule. ReplayPrefs owns the temporary folder, so the
 * store it hands out belongs within its lifetime.
 */
#include "SavedGame.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelsData.h"
#include "MissionWatch.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentPath.h"
#include "platform/prefs/PrefsStore.h"

namespace app {

namespace fs = std::filesystem;
using Game::LevelManagement::LevelsData;

LevelsData* LoadLevelList(platform::AssetDatabase& database) {
    if (!platform::ContentFileExists(database.root(), kLevelListPath)) return nullptr;
    return database.LoadAsset<LevelsData>(kLevelListPath);
}

// Null entries are skipped, so a list with no levels at all counts as completed.
bool AllLevelsCompleted(const LevelsData& levels) {
    for (std::int32_t i = 0; i < levels.levelCount(); ++i) {
        const auto* level = levels.LevelAt(i);
        if (level && !level->HasCompleted()) return false;
    }
    return true;
}

void ReadSavedGame(const LevelsData* levels, RunReport& report) {
    report.balances = ReadBalances();
    report.levels.clear();
    if (!levels) return;
    report.currentLevelIndex = levels->CurrentLevelIndex();
    for (std::int32_t i = 0; i < levels->levelCount(); ++i) {
        // The row is added before the null check, so report.levels[i] stays level i; a null entry
        // keeps the defaults: no name, locked, score 0.
        LevelProgress& p = report.levels.emplace_back();
        if (const auto* level = levels->LevelAt(i)) {
            p = {level->LevelName(), level->IsUnlocked(), level->HasCompleted(), level->Score(),
                 level->HighScore()};
        }
    }
}

fs::path PrefsSnapshotPath(const std::string& recording) {
    return fs::path(recording + ".prefs.db");
}

bool SnapshotPrefsForRecording(platform::PrefsStore& store, const std::string& recording) {
    const fs::path copy = PrefsSnapshotPath(recording);
    std::error_code ec;
    if (!store.isPersistent()) {
        fs::remove(copy, ec);
        return true;
    }
    store.Save();  // the log checkpointed into the file: the file alone is the whole store
    fs::copy_file(store.path(), copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "dronestrike: cannot copy the saved game to %s: %s\n", copy.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

ReplayPrefs::~ReplayPrefs() {
    if (dir_.empty()) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::unique_ptr<platform::PrefsStore> ReplayPrefs::Open(const std::string& recording) {
    const fs::path snapshot = PrefsSnapshotPath(recording);
    std::error_code ec;
    if (!fs::is_regular_file(snapshot, ec)) return std::make_unique<platform::PrefsStore>();
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real folder name.
    std::string pattern = (fs::temp_directory_path(ec) / "dronestrike-replay-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(
            stderr,
            "dronestrike: no temporary folder for the replay's saved game; playing on an empty one\n");
        return std::make_unique<platform::PrefsStore>();
    }
    // Set before the copy, so the destructor removes the folder even when the copy fails.
    dir_ = pattern;
    const fs::path copy = dir_ / "prefs.db";
    fs::copy_file(snapshot, copy, ec);
    if (ec) {
        std::fprintf(stderr, "dronestrike: cannot copy %s: %s; playing on an empty saved game\n",
                     snapshot.string().c_str(), ec.message().c_str());
        return std::make_unique<platform::PrefsStore>();
    }
    return platform::PrefsStore::OpenOrInMemory(copy.string());
}

}  // namespace app
