#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::QuestSystem {

// Registers the quest components and their bindable operations.
void RegisterQuestSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::QuestSystem
