#pragma once
// Registration of the collider interaction behaviours and PowerUp.
namespace platform {
class TypeRegistry;
}

namespace Game::PhysicsSystem {

// Registers Game.PhysicsSystem.ColliderInteractionBehaviour, TriggerBehaviour, CollissionBehaviour,
// TriggerBehaviourEvents, CollissionBehaviourEvents and the global PowerUp. Needs the core types
// registered first.
void RegisterPhysicsSystemTypes(platform::TypeRegistry& registry);

}  // namespace Game::PhysicsSystem
