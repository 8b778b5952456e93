/*
 * Enters the collider interaction behaviours and PowerUp in the type registry, each with its
 * direct base and its registered name. The calls run from base to derived.
 */
#include "Game/PhysicsSystem/PhysicsSystemTypes.h"

#include "Game/PhysicsSystem/ColliderInteractionBehaviour.h"
#include "Game/PhysicsSystem/CollissionBehaviour.h"
#include "Game/PhysicsSystem/CollissionBehaviourEvents.h"
#include "Game/PhysicsSystem/PowerUp.h"
#include "Game/PhysicsSystem/TriggerBehaviour.h"
#include "Game/PhysicsSystem/TriggerBehaviourEvents.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::PhysicsSystem {

void RegisterPhysicsSystemTypes(platform::TypeRegistry& r) {
    // The filter base goes in before the trigger and collision classes, and those before their
    // event versions, so a base is present when a derived type names it.
    r.Register<ColliderInteractionBehaviour, platform::Behaviour>(
         "Game.PhysicsSystem.ColliderInteractionBehaviour")
        .Method<&ColliderInteractionBehaviour::SetCanTriggerStatus>("SetCanTriggerStatus");
    r.Register<TriggerBehaviour, ColliderInteractionBehaviour>("Game.PhysicsSystem.TriggerBehaviour");
    r.Register<CollissionBehaviour, ColliderInteractionBehaviour>("Game.PhysicsSystem.CollissionBehaviour");
    r.Register<TriggerBehaviourEvents, TriggerBehaviour>("Game.PhysicsSystem.TriggerBehaviourEvents",
                                                         "Game/Physics/Trigger Behaviour");
    r.Register<CollissionBehaviourEvents, CollissionBehaviour>("Game.PhysicsSystem.CollissionBehaviourEvents",
                                                               "Game/Physics/Collision Behaviour");
    // PowerUp lives in the global namespace, hence the name without a prefix, and it derives from
    // Behaviour directly, so the collider filter does not apply to it.
    r.Register<PowerUp, platform::Behaviour>("PowerUp");
}

}  // namespace Game::PhysicsSystem
