/*
 * Turns the filtered collision hooks into events without arguments, so listeners learn that a
 * contact happened but not with which collider. Serialize handles the base class's data first,
 * then the three events.
 */
#include "Game/PhysicsSystem/CollissionBehaviourEvents.h"

#include "platform/core/Archive.h"

namespace Game::PhysicsSystem {

void CollissionBehaviourEvents::OnEnter(platform::Collider&) {
    onEnter.Invoke();
}
void CollissionBehaviourEvents::OnStay(platform::Collider&) {
    onStay.Invoke();
}
void CollissionBehaviourEvents::OnExit(platform::Collider&) {
    onExit.Invoke();
}

void CollissionBehaviourEvents::Serialize(platform::Archive& archive) {
    CollissionBehaviour::Serialize(archive);
    archive.Field("onEnter", onEnter);
    archive.Field("onStay", onStay);
    archive.Field("onExit", onExit);
}

}  // namespace Game::PhysicsSystem
