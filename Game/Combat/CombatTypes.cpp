/*
 * Describes the combat components to the type registry in one function. Each entry gives the
 * class, its base and a registered name; some add a second path-like string and methods that can
 * be bound by name.
 */
#include "Game/Combat/CombatTypes.h"

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/DamageTrigger.h"
#include "Game/Combat/Health.h"
#include "Game/Combat/HealthEventRelay.h"
#include "Game/Combat/HealthListener.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Combat {

void RegisterCombatTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // Core types go in first because the entries below name Behaviour as their base.
    platform::RegisterCoreTypes(registry);
    registry.Register<Health, Behaviour>("Game.Combat.Health", "Game/Combat/Health")
        .Method<&Health::Damage>("Damage")
        .Method<&Health::CanDamage>("CanDamage");
    registry.Register<CombatTarget, Behaviour>("Game.Combat.CombatTarget", "Game/Combat/Combat Target")
        .Method<&CombatTarget::CanBeAttacked>("CanBeAttacked");
    registry.Register<DamageTrigger, Behaviour>("Game.Combat.DamageTrigger", "Game/Combat/Damage Trigger");
    registry.Register<HealthListener, Behaviour>("Game.Combat.HealthListener", "Game/Combat/Health Listener");
    // Abstract, since its Subscribe and Unsubscribe are pure virtual; it is registered ahead of
    // OnDamage and OnDeath, which name it as base.
    registry.Register<HealthEventRelay, Behaviour>("Game.Combat.HealthEventRelay");
    registry.Register<OnDamage, HealthEventRelay>("Game.Combat.OnDamage");
    registry.Register<OnDeath, HealthEventRelay>("Game.Combat.OnDeath");
}

}  // namespace Game::Combat
