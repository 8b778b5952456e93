#pragma once
// Registers the projectile types (Game.ProjectileSystem) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::ProjectileSystem {

void RegisterProjectileSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::ProjectileSystem
