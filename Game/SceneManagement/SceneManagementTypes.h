#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::SceneManagement {

// The scene IDs, the scene manager and the scene loader.
void RegisterSceneManagementTypes(platform::TypeRegistry& registry);

}  // namespace Game::SceneManagement
