#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::LevelManagement {

// The level assets, the level manager and the level screens, with the drone's level asset and end
// screen and the level utility.
void RegisterLevelManagementTypes(platform::TypeRegistry& registry);

}  // namespace Game::LevelManagement
