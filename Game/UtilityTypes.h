#pragma once
// Registration of the utility library's types with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game {

// The utility library is made of static helpers and value types embedded in components (RayCaster,
// the enumerations); it has no component or data-asset type of its own, so this registers nothing
// today. It is kept so that the game's one registration list stays stable when one is added.
void RegisterUtilityTypes(platform::TypeRegistry& registry);

}  // namespace Game
