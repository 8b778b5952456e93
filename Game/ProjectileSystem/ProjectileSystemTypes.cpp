/*
 * Registers the projectile classes after everything they build on. The core types come first, then
 * the pooling and physics types that supply the base classes, and last the four classes of this
 * namespace. Fire and Dump are registered along with their classes, so both can be reached by
 * name.
 */
#include "Game/ProjectileSystem/ProjectileSystemTypes.h"

#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "Game/PhysicsSystem/PhysicsSystemTypes.h"
#include "Game/ProjectileSystem/Projectile.h"
#include "Game/ProjectileSystem/ProjectileHit.h"
#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "Game/ProjectileSystem/ProjectileTrigger.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::ProjectileSystem {

void RegisterProjectileSystemTypes(platform::TypeRegistry& registry) {
    // The base classes come first so that the registered types find their bases.
    platform::RegisterCoreTypes(registry);
    // Needed before Projectile and ProjectileHit, which name PoolableObject as their base.
    ObjectPoolingSystem::RegisterObjectPoolingTypes(registry);
    // Needed before ProjectileTrigger, which names TriggerBehaviour as its base; this call in turn
    // relies on the core types registered above.
    PhysicsSystem::RegisterPhysicsSystemTypes(registry);

    using ObjectPoolingSystem::PoolableObject;
    registry.Register<Projectile, PoolableObject>("Game.ProjectileSystem.Projectile",
                                                  "Game/Projectile System/Projectile");
    registry.Register<ProjectileHit, PoolableObject>("Game.ProjectileSystem.ProjectileHit",
                                                     "Game/Projectile System/Projectile Hit");
    registry.Register<ProjectileSpawner, platform::Behaviour>("Game.ProjectileSystem.ProjectileSpawner",
                                                              "Game/Projectile System/Projectile Spawner")
        .Method<&ProjectileSpawner::Fire>("Fire");
    // Dump is registered but OnEnter and OnExit are not, as those are reached through the virtual
    // hooks of the trigger base.
    registry.Register<ProjectileTrigger, PhysicsSystem::TriggerBehaviour>("Game.ProjectileSystem.ProjectileTrigger",
                                                                         "Game/Custom/Projectile Trigger")
        .Method<&ProjectileTrigger::Dump>("Dump");
}

}  // namespace Game::ProjectileSystem
