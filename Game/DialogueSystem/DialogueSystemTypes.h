#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::DialogueSystem {

// Registers the dialogue tree asset, the player, the display components and their bindable operations.
void RegisterDialogueSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::DialogueSystem
