#pragma once
// ProjectileTrigger: a trigger volume that reports projectiles entering (onEnter) and leaving (onExit)
// it, after the trigger filter, and can return a projectile to its pool (Dump, meant to be bound to its
// own events: a kill zone at the edge of a range). Only the collider's own object is searched for the
// Projectile. Staying does nothing.
#include "Game/PhysicsSystem/TriggerBehaviour.h"
#include "Game/ProjectileSystem/ProjectileEvent.h"

namespace Game::ProjectileSystem {

class ProjectileTrigger : public PhysicsSystem::TriggerBehaviour {
public:
    // Bindable: returns the projectile to its pool; one already there is left alone.
    void Dump(Projectile* projectile);

    void OnEnter(platform::Collider& other) override;
    void OnStay(platform::Collider& other) override;
    void OnExit(platform::Collider& other) override;

    void Serialize(platform::Archive& archive) override;

    ProjectileEvent onEnter;
    ProjectileEvent onExit;
};

}  // namespace Game::ProjectileSystem
