/*
 * Describes the scene ID asset type and the two scene components to the type registry, each with
 * its base type and a menu-style path. Methods are bound by string, so renaming one of those
 * strings breaks content that refers to it.
 */
#include "Game/SceneManagement/SceneManagementTypes.h"

#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/SceneManagement/SceneID.h"
#include "Game/SceneManagement/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::SceneManagement {

void RegisterSceneManagementTypes(platform::TypeRegistry& r) {
    r.Register<SceneID, IDSO>("Game.SceneManagement.SceneID", "Game/Scene Management/Scene ID");

    r.Register<GameSceneManager, platform::Behaviour>("Game.SceneManagement.GameSceneManager",
                                                      "Game/Scene Managment/Scene Manager")
        .Method<&GameSceneManager::LoadScene>("LoadScene")
        .Method<&GameSceneManager::LoadSceneAdditive>("LoadSceneAdditive")
        .Method<&GameSceneManager::UnloadScene>("UnloadScene")
        .Method<&GameSceneManager::GetCurrentScene>("GetCurrentScene")
        .Method<&GameSceneManager::GetCurrentSceneIndex>("GetCurrentSceneIndex");

    // Load takes no argument, so a plain button event can start a whole list; LoadScenes is not
    // among the manager's bound methods.
    r.Register<SceneLoader, platform::Behaviour>("Game.SceneManagement.SceneLoader",
                                                 "Game/Scene Managment/Scene Loader")
        .Method<&SceneLoader::Load>("Load");
}

}  // namespace Game::SceneManagement
