// The scene manager's shortcut lives with the scene manager.
#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/Singletons.h"

Game::SceneManagement::GameSceneManager* Singletons::sceneManager() {
    return Game::SceneManagement::GameSceneManager::Instance();
}
