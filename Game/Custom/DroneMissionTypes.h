#pragma once
// Registers the drone mission types (player drone, squads and the mission HUD) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::Custom {

void RegisterDroneMissionTypes(platform::TypeRegistry& registry);

}  // namespace Game::Custom
