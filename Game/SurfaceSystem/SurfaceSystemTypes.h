#pragma once
// Registers the surface types (Game.SurfaceSystem) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::SurfaceSystem {

void RegisterSurfaceSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::SurfaceSystem
