/*
 * Hands trigger callbacks to the OnEnter, OnStay and OnExit hooks when the inherited CanTrigger
 * accepts the collider, asking it anew each time.
 */
#include "Game/PhysicsSystem/TriggerBehaviour.h"

namespace Game::PhysicsSystem {

void TriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
    if (CanTrigger(other)) OnEnter(other);
}

void TriggerBehaviour::OnTriggerStay(platform::Collider& other) {
    if (CanTrigger(other)) OnStay(other);
}

void TriggerBehaviour::OnTriggerExit(platform::Collider& other) {
    if (CanTrigger(other)) OnExit(other);
}

}  // namespace Game::PhysicsSystem
