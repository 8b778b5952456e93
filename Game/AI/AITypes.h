#pragma once
// Registration of the AI components: navigation and following, target search and evasion.
namespace platform {
class TypeRegistry;
}

namespace Game::AI {

// Registers Game.AI.Navigator, AIFollower, TargetSearcher, EvaderDetector and the global Evader. It
// registers the collider interaction behaviours first (EvaderDetector derives from TriggerBehaviour);
// the core types must already be registered.
void RegisterAITypes(platform::TypeRegistry& registry);

}  // namespace Game::AI
