#include "RunManagers.h"

#include <filesystem>

#include "Game/SceneManagement/GameSceneManager.h"
#include "platform/content/AssetDatabase.h"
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(database.root() / kRunManagersPath, ec)) return false;
    platform::GameObject* managers = database.LoadTemplate(kRunManagersPath);
    if (!managers) return false;
    // The template's DontDestroyOnLoad moves the copy out of the scene it lands in when it wakes.
    platform::Instantiate(*managers);
    return ManagersPresent();
}

}  // namespace app
