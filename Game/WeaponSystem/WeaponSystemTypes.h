#pragma once
// Registers the weapon types (Game.WeaponSystem) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::WeaponSystem {

void RegisterWeaponSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::WeaponSystem
