#pragma once
// Registers the foundation value types (variables, hooks, listeners, singletons, identifiers and
// collections) with the type registry.
namespace platform {
class TypeRegistry;
}

namespace Game {

void RegisterFoundationTypes(platform::TypeRegistry& registry);

}  // namespace Game
