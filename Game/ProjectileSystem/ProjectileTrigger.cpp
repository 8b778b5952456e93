/*
 * Narrows the filtered trigger hooks to projectiles: a collider whose object has no Projectile
 * raises nothing, and the others are passed on as the event's argument.
 */
#include "Game/ProjectileSystem/ProjectileTrigger.h"

#include "Game/ProjectileSystem/Projectile.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game::ProjectileSystem {

void ProjectileTrigger::OnEnter(platform::Collider& other) {
    if (Projectile* projectile = other.gameObject().GetComponent<Projectile>()) onEnter.Invoke(projectile);
}

void ProjectileTrigger::OnStay(platform::Collider&) {}

// Looks the component up again instead of remembering what entered, so the trigger keeps no list
// of projectiles inside it.
void ProjectileTrigger::OnExit(platform::Collider& other) {
    if (Projectile* projectile = other.gameObject().GetComponent<Projectile>()) onExit.Invoke(projectile);
}

void ProjectileTrigger::Dump(Projectile* projectile) {
    // A null argument is ignored.
    if (projectile) projectile->Dump();
}

void ProjectileTrigger::Serialize(platform::Archive& archive) {
    PhysicsSystem::TriggerBehaviour::Serialize(archive);
    archive.Field("onEnter", onEnter);
    archive.Field("onExit", onExit);
}

}  // namespace Game::ProjectileSystem
