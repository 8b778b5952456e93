#pragma once
// LevelManager: the gameplay scene's level flow. When created it instantiates the current level's
// template into its own scene and (with triggerStartOnAwake) starts it; it records wins, forwards
// scores, restarts the level or moves on to the next one.
//
// - A duplicate manager destroys its scene object and instantiates nothing.
// - A current level without a template logs an error; the manager then has no level, and starting
//   it only invokes the manager's own onLevelStart.
// - Every operation works on the saved current index clamped into the list (see LevelsData), so a
//   stale saved index records progress on the level that was actually loaded.
#include <cstdint>

#include "Game/BindableEvents.h"
#include "Game/LevelManagement/Level.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelData;

class LevelManager : public SingletonBehaviour<LevelManager> {
public:
    void Awake() override;

    LevelData* CurrentLevelData() const;

    // Bindable.
    // Invokes onLevelStart, then starts the instantiated level.
    void StartLevel();
    // Completes the current level, unlocks the next one (if any), then invokes onLevelFinished.
    void FinishLevel();
    // Invokes onLevelFailed; saves nothing.
    void LevelFailed();
    void SetStar(std::int32_t value);
    void SetCurrentLevelIndex(std::int32_t index);
    void SetCurrentLevelIndexToNextLevel();
    // Saves the next index and loads it; after the last level invokes onNoLevelsAvailable.
    void LoadNextLevel();
    void RestartLevel();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<LevelsData> levelsData;
    // Events
    bool triggerStartOnAwake = false;
    VoidBindableEvent onLevelStart;
    VoidBindableEvent onLevelFinished;
    VoidBindableEvent onLevelFailed;
    VoidBindableEvent onNoLevelsAvailable;

    // Run-time: the instantiated level.
    platform::Ref<Level> currentLevel;

private:
    // The current level's position in the list, or -1 (logged) without levels.
    std::int32_t CurrentPosition() const;
    void InstantiateCurrentLevel();
};

}  // namespace Game::LevelManagement
