/*
 * Each physics contact callback takes the same path: a contact without a collider is dropped, the
 * inherited CanTrigger then decides, and an accepted collider goes on to the matching OnEnter,
 * OnStay or OnExit hook.
 */
#include "Game/PhysicsSystem/CollissionBehaviour.h"

#include "platform/physics/Collision.h"

namespace Game::PhysicsSystem {

void CollissionBehaviour::OnCollisionEnter(const platform::Collision& collision) {
    if (collision.collider && CanTrigger(*collision.collider)) OnEnter(*collision.collider);
}

void CollissionBehaviour::OnCollisionStay(const platform::Collision& collision) {
    if (collision.collider && CanTrigger(*collision.collider)) OnStay(*collision.collider);
}

void CollissionBehaviour::OnCollisionExit(const platform::Collision& collision) {
    if (collision.collider && CanTrigger(*collision.collider)) OnExit(*collision.collider);
}

}  // namespace Game::PhysicsSystem
