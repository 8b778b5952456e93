/*
 * Keeps the ordered levels and turns the saved index into a level to play. Reads go from the
 * stored index through CurrentLevelPosition to CurrentLevel, which LoadCurrentLevel uses to build
 * the list of scenes for the scene manager. Writes go through SetCurrentLevelIndex.
 */
#include "Game/LevelManagement/LevelsData.h"

#include <algorithm>

#include "Game/LevelManagement/LevelData.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/Singletons.h"
#include "platform/core/Log.h"

namespace Game::LevelManagement {

using platform::Ref;

LevelsData::LevelsData() : currentLevelIndex("Current Level Index", 0) {}

LevelData* LevelsData::LevelAt(std::int32_t index) const {
    // Lets callers ask for position + 1 without a check of their own: past the last level they get
    // null.
    if (index < 0 || index >= levelCount()) return nullptr;
    return _levels[static_cast<std::size_t>(index)].get();
}

std::int32_t LevelsData::CurrentLevelPosition() const {
    const std::int32_t stored = CurrentLevelIndex();
    // Must come before the clamp, since std::clamp is undefined when the upper bound, here -1, is
    // below the lower one.
    if (_levels.empty()) {
        platform::Log::Errorf("Levels '{}' has no levels: there is no current level (saved index {})", name(),
                              stored);
        return -1;
    }
    // With 10 levels, a stored 12 gives 9 and a stored -3 gives 0.
    const std::int32_t position = std::clamp(stored, 0, levelCount() - 1);
    if (position != stored)
        platform::Log::Warningf(
            "Levels '{}': the saved current level index {} is outside its {} levels; "
            "level index {} is used instead (the saved index is kept)",
            name(), stored, levelCount(), position);
    return position;
}

LevelData* LevelsData::CurrentLevel() const {
    const std::int32_t position = CurrentLevelPosition();
    if (position < 0) return nullptr;
    LevelData* level = LevelAt(position);
    if (!level) platform::Log::Errorf("Levels '{}': entry {} names no level", name(), position);
    return level;
}

void LevelsData::SetCurrentLevelIndex(std::int32_t index) {
    if (_levels.empty()) {
        platform::Log::Errorf("Levels '{}' has no levels: current level index {} not saved", name(), index);
        return;
    }
    currentLevelIndex.value(std::clamp(index, 0, levelCount() - 1));
}

void LevelsData::LoadCurrentLevel() {
    LevelData* level = CurrentLevel();
    // Stops before any scene is requested, so the gameplay scene is not loaded without a level to
    // play.
    if (!level) return;
    // The shared gameplay scene goes first in the list and the level's own scene follows it.
    std::vector<Ref<SceneManagement::SceneID>> scenes{_scene};
    if (level->scene().enabled) scenes.push_back(level->scene().value);
    // Without a scene manager the shortcut has logged its warning; nothing loads.
    if (SceneManagement::GameSceneManager* manager = Singletons::sceneManager()) manager->LoadScenes(scenes);
}

LevelData* LevelsData::GetLastUnlockedLevel() const {
    // Locked levels in between do not matter: if 0, 1 and 3 of 5 are unlocked, the result is 3.
    for (auto it = _levels.rbegin(); it != _levels.rend(); ++it)
        if (LevelData* level = it->get(); level && level->IsUnlocked()) return level;
    return nullptr;
}

void LevelsData::Serialize(platform::Archive& archive) {
    platform::DataAsset::Serialize(archive);
    archive.Field("_scene", _scene);
    archive.Field("_levels", _levels);
    archive.Field("currentLevelIndex", currentLevelIndex);
}

}  // namespace Game::LevelManagement
