#pragma once
// Registers the selection types, with the drone-specific ones of the selection screen.
namespace platform {
class TypeRegistry;
}

namespace Game::SelectionSystem {

void RegisterSelectionTypes(platform::TypeRegistry& registry);

}  // namespace Game::SelectionSystem
