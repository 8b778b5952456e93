#pragma once
// Registers the object pooling types with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game::ObjectPoolingSystem {

void RegisterObjectPoolingTypes(platform::TypeRegistry& registry);

}  // namespace Game::ObjectPoolingSystem
