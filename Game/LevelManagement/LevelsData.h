#pragma once
// LevelsData: the levels in play order (index 0 first), the gameplay scene that hosts them, and the
// saved index of the current level.
//
// A saved index outside the list (levels removed in an update, a hand-edited store) is never
// rewritten by a read: the stored value stays as it is until the next selection. Everything that
// plays or records a level uses the stored index clamped into the list (CurrentLevelPosition), so
// the level that is loaded is also the one that is scored and completed; each such read logs a
// warning naming both indices. An empty list has no current level: the read logs an error and the
// operation that asked stops.
#include <cstdint>
#include <vector>

#include "Game/PlayerPrefValue.h"
#include "Game/SceneManagement/SceneID.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelData;

class LevelsData : public platform::DataAsset {
public:
    LevelsData();

    SceneManagement::SceneID* scene() const { return _scene.get(); }
    const std::vector<platform::Ref<LevelData>>& levels() const { return _levels; }
    std::int32_t levelCount() const { return static_cast<std::int32_t>(_levels.size()); }
    // The level at `index`, or null outside the list (or for an empty entry).
    LevelData* LevelAt(std::int32_t index) const;

    // The saved index, read from the store unchanged.
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex.value(); }
    // The saved index clamped into the list; -1 for an empty list. Logs when it had to clamp.
    std::int32_t CurrentLevelPosition() const;
    // The level at CurrentLevelPosition; null for an empty list or an empty entry.
    LevelData* CurrentLevel() const;

    // Bindable. Saves `index` clamped into the list; with no levels nothing is saved.
    virtual void SetCurrentLevelIndex(std::int32_t index);
    // Bindable. Loads the gameplay scene, plus the current level's own scene when it has one.
    void LoadCurrentLevel();
    // The last unlocked level, scanning from the end of the list to its start; null when none is.
    LevelData* GetLastUnlockedLevel() const;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<SceneManagement::SceneID> _scene;
    std::vector<platform::Ref<LevelData>> _levels;
    PlayerPrefInt currentLevelIndex;
};

}  // namespace Game::LevelManagement
