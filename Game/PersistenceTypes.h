#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game {

// Registers the persisted values: PlayerPrefIntVariableSO, its listener, PlayerPrefSetter and
// IntPlayerPrefGetter.
void RegisterPersistenceTypes(platform::TypeRegistry& registry);

}  // namespace Game
