#pragma once
// ColliderInteractionBehaviour: the common base of the behaviours that react to physics contacts. It
// decides whether the other collider counts (a master switch, an optional tag and an optional layer
// mask); TriggerBehaviour and CollissionBehaviour connect that filter to trigger volumes and to solid
// collisions, and the leaves implement OnEnter / OnStay / OnExit.
//
// The filter is asked anew for every notification: switching `canTrigger` off also suppresses the
// exit of a collider that entered before, and switching it back on while that collider is still
// inside gives stay calls but no new enter.
#include "Game/OptionalLayerMask.h"
#include "Game/OptionalString.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Collider;
}

namespace Game::PhysicsSystem {

class ColliderInteractionBehaviour : public platform::Behaviour {
public:
    // In this order: `canTrigger`; with `targetTag` enabled, the other object's tag must match; with
    // `targetLayer` enabled, the other object's layer must be in the mask (an empty mask passes nothing).
    virtual bool CanTrigger(platform::Collider& other);
    virtual void OnEnter(platform::Collider& other) = 0;
    virtual void OnStay(platform::Collider& other) = 0;
    virtual void OnExit(platform::Collider& other) = 0;
    virtual void SetCanTriggerStatus(bool enabled);

    void Serialize(platform::Archive& archive) override;

    // Master switch; stays as last set (nothing resets it on enable or disable).
    bool canTrigger = true;
    OptionalString targetTag;
    OptionalLayerMask targetLayer;

protected:
    ColliderInteractionBehaviour() = default;
};

}  // namespace Game::PhysicsSystem
