/*
 * Turns the filtered trigger hooks into events without arguments, so listeners are not told which
 * collider was involved. Serialize handles the base class's data first, then the three events.
 */
#include "Game/PhysicsSystem/TriggerBehaviourEvents.h"

#include "platform/core/Archive.h"

namespace Game::PhysicsSystem {

void TriggerBehaviourEvents::OnEnter(platform::Collider&) {
    onEnter.Invoke();
}
void TriggerBehaviourEvents::OnStay(platform::Collider&) {
    onStay.Invoke();
}
void TriggerBehaviourEvents::OnExit(platform::Collider&) {
    onExit.Invoke();
}

void TriggerBehaviourEvents::Serialize(platform::Archive& archive) {
    TriggerBehaviour::Serialize(archive);
    archive.Field("onEnter", onEnter);
    archive.Field("onStay", onStay);
    archive.Field("onExit", onExit);
}

}  // namespace Game::PhysicsSystem
