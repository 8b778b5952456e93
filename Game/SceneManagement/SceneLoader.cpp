/*
 * Hands an authored scene list to the scene manager when one is found, and stores that list after
 * the base component's own fields.
 */
#include "Game/SceneManagement/SceneLoader.h"

#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/Singletons.h"

namespace Game::SceneManagement {

void SceneLoader::Load() {
    if (GameSceneManager* manager = Singletons::sceneManager()) manager->LoadScenes(scenesToLoad);
}

void SceneLoader::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("scenesToLoad", scenesToLoad);
}

}  // namespace Game::SceneManagement
