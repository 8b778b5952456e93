/*
 * Runs a level from its creation to the move to the next one. Awake copies the current level's
 * template into the manager's scene, and the bound methods then start it, record its result or
 * load another level. Progress and the current index live in the LevelsData asset, so they are
 * reached through CurrentPosition, whose -1 tells the callers to stop.
 */
#include "Game/LevelManagement/LevelManager.h"

#include "Game/LevelManagement/LevelData.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Game::LevelManagement {

void LevelManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate stops here, before it can instantiate a second copy of the level.
    if (Instance() != this) return;
    InstantiateCurrentLevel();
    // Comes after the instantiation because StartLevel forwards to currentLevel, which is empty
    // until then.
    if (triggerStartOnAwake) StartLevel();
}

void LevelManager::InstantiateCurrentLevel() {
    if (!levelsData.get()) {
        platform::Log::Error("LevelManager has no levels data: no level is instantiated", this);
        return;
    }
    LevelData* data = levelsData->CurrentLevel();
    if (!data) return;
    Level* prefab = data->LevelPrefab();
    if (!prefab) {
        platform::Log::Errorf("Level '{}' has no level template: nothing is instantiated", data->name());
        return;
    }
    // Instantiate places the copy in the active scene; while this scene is being activated by a load
    // that may still be the previous one (or none), so make the manager's own scene active around it.
    platform::Engine& engine = platform::Engine::Get();
    platform::Scene* previous = engine.activeScene();
    platform::Scene* own = gameObject().scene();
    if (own && own != previous) engine.SetActiveScene(*own);
    // Keeps a reference to the copy, not to the template, so StartLevel acts on the object in the
    // scene.
    currentLevel = platform::Ref<Level>(&platform::Instantiate(*prefab));
    // The earlier scene is made active again only if it is still loaded; it may be on its way out
    // during a scene change.
    if (previous && previous != own && previous->isLoaded()) engine.SetActiveScene(*previous);
}

LevelData* LevelManager::CurrentLevelData() const {
    return levelsData.get() ? levelsData->CurrentLevel() : nullptr;
}

std::int32_t LevelManager::CurrentPosition() const {
    if (!levelsData.get()) {
        platform::Log::Error("LevelManager has no levels data", this);
        // Callers test for position >= 0 before they use levelsData, so this -1 also guards them
        // against a null asset.
        return -1;
    }
    return levelsData->CurrentLevelPosition();
}

void LevelManager::StartLevel() {
    onLevelStart.Invoke();
    if (Level* level = currentLevel.get()) level->StartLevel();
}

void LevelManager::FinishLevel() {
    const std::int32_t position = CurrentPosition();
    if (position >= 0) {
        if (LevelData* level = levelsData->LevelAt(position)) level->Complete(true);
        // With 5 levels, finishing position 2 unlocks 3; finishing position 4 asks for 5, gets
        // null and unlocks nothing. The saved index does not move here.
        if (LevelData* next = levelsData->LevelAt(position + 1)) next->Unlock(true);
    }
    // Invoked last, so handlers run after the completion and the unlock.
    onLevelFinished.Invoke();
}

void LevelManager::LevelFailed() {
    onLevelFailed.Invoke();
}

void LevelManager::SetStar(std::int32_t value) {
    const std::int32_t position = CurrentPosition();
    if (LevelData* level = position >= 0 ? levelsData->LevelAt(position) : nullptr) level->SetScore(value);
}

void LevelManager::SetCurrentLevelIndex(std::int32_t index) {
    if (levelsData.get()) levelsData->SetCurrentLevelIndex(index);
}

void LevelManager::SetCurrentLevelIndexToNextLevel() {
    const std::int32_t position = CurrentPosition();
    if (position >= 0 && position + 1 < levelsData->levelCount())
        levelsData->SetCurrentLevelIndex(position + 1);
}

void LevelManager::LoadNextLevel() {
    const std::int32_t position = CurrentPosition();
    // Without this bound, the last of 5 levels would ask for index 5, which SetCurrentLevelIndex
    // clamps to 4, and the same level would load again. A position of -1 also ends in
    // onNoLevelsAvailable.
    if (position >= 0 && position + 1 < levelsData->levelCount()) {
        levelsData->SetCurrentLevelIndex(position + 1);
        levelsData->LoadCurrentLevel();
    } else {
        onNoLevelsAvailable.Invoke();
    }
}

void LevelManager::RestartLevel() {
    if (levelsData.get()) levelsData->LoadCurrentLevel();
}

void LevelManager::Serialize(platform::Archive& archive) {
    SingletonBehaviour::Serialize(archive);
    archive.Field("levelsData", levelsData);
    archive.Field("triggerStartOnAwake", triggerStartOnAwake);
    archive.Field("onLevelStart", onLevelStart);
    archive.Field("onLevelFinished", onLevelFinished);
    archive.Field("onLevelFailed", onLevelFailed);
    archive.Field("onNoLevelsAvailable", onNoLevelsAvailable);
}

}  // namespace Game::LevelManagement
