/*
 * Turns an accepted entry into one event and then disarms the trigger, ignoring stay and exit
 * reports.
 */
#include "Game/AI/EvaderDetector.h"

#include "platform/core/Archive.h"

namespace Game::AI {

void EvaderDetector::OnEnter(platform::Collider&) {
    onDetected.Invoke();
    // Runs after the event, so a listener's re-arming during it is undone here.
    SetCanTriggerStatus(false);
}

void EvaderDetector::OnStay(platform::Collider&) {}

void EvaderDetector::OnExit(platform::Collider&) {}

void EvaderDetector::Serialize(platform::Archive& archive) {
    TriggerBehaviour::Serialize(archive);
    archive.Field("onDetected", onDetected);
}

}  // namespace Game::AI
