#include "Game/LevelManagement/Level.h"

#include "Game/LevelManagement/LevelManager.h"

namespace Game::LevelManagement {

void Level::StartLevel() {
    onLevelStart.Invoke();
}

void Level::FinishLevel() {
    onLevelFinished.Invoke();
    // Without a manager the lookup has logged its warning and nothing is recorded.
    if (LevelManager* manager = LevelManager::Instance()) manager->FinishLevel();
}

void Level::LevelFailed() {
    onLevelFailed.Invoke();
    if (LevelManager* manager = LevelManager::Instance()) manager->onLevelFailed.Invoke();
}

void Level::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onLevelStart", onLevelStart);
    archive.Field("onLevelFinished", onLevelFinished);
    archive.Field("onLevelFailed", onLevelFailed);
}

}  // namespace Game::LevelManagement
