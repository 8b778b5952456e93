#pragma once
// Registers the combat types (Game.Combat) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::Combat {

void RegisterCombatTypes(platform::TypeRegistry& registry);

}  // namespace Game::Combat
