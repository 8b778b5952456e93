#include "RunManagers.h"

#include "Game/SceneManagement/GameSceneManager.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentPath.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"

namespace app {

namespace {

bool ManagersPresent() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine && engine->FindObjectOfType<Game::SceneManagement::GameSceneManager>() != nullptr;
}

}  // namespace

bool PlaceRunManagers(platform::AssetDatabase& database) {
    if (ManagersPresent()) return true;
    if (!platform::ContentFileExists(database.root(), kRunManagersPath)) return false;
    platform::GameObject* managers = database.LoadTemplate(kRunManagersPath);
    if (!managers) return false;
    // The template's DontDestroyOnLoad moves the copy out of the scene it lands in when it wakes.
    platform::Instantiate(*managers);
    return ManagersPresent();
}

}  // namespace app
