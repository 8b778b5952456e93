/*
 * Filters contacts by a master switch, then tag, then layer, stopping at the first test that
 * fails.
 */
#include "Game/PhysicsSystem/ColliderInteractionBehaviour.h"

#include "Game/LayerMaskUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game::PhysicsSystem {

bool ColliderInteractionBehaviour::CanTrigger(platform::Collider& other) {
    if (!canTrigger) return false;
    const platform::GameObject& object = other.gameObject();
    if (targetTag.enabled && !object.CompareTag(targetTag.value)) return false;
    // The last test decides alone: a matching tag on a layer outside the mask still gives false.
    // With both filters off, any collider passes while canTrigger is on.
    if (targetLayer.enabled) return LayerMaskUtility::Contains(targetLayer.value, object.layer());
    return true;
}

void ColliderInteractionBehaviour::SetCanTriggerStatus(bool enabled) {
    canTrigger = enabled;
}

void ColliderInteractionBehaviour::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("canTrigger", canTrigger);
    archive.Field("targetTag", targetTag);
    archive.Field("targetLayer", targetLayer);
}

}  // namespace Game::PhysicsSystem
