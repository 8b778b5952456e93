#pragma once
// Registers every type the game's content can name: the engine's own modules and the game's
// namespaces. The one place registration happens (the executable, tests and benchmarks call it).
namespace platform {
class TypeRegistry;
}

namespace Game {

// The game's namespaces only.
void RegisterGameTypes(platform::TypeRegistry& registry);
// The engine modules the game uses, then the game's namespaces.
void RegisterAllTypes(platform::TypeRegistry& registry);

}  // namespace Game
