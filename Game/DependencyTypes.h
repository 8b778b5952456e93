#pragma once
// Registration of the component-dependency types.
// Call after platform::RegisterCoreTypes, so the engine base types are known.
namespace platform {
class TypeRegistry;
}

namespace Game {

void RegisterDependencyTypes(platform::TypeRegistry& registry);

}  // namespace Game
