#pragma once
// TriggerBehaviour: passes the colliders that enter, stay in and leave this object's trigger volume
// through the filter to OnEnter / OnStay / OnExit.
#include "Game/PhysicsSystem/ColliderInteractionBehaviour.h"

namespace Game::PhysicsSystem {

class TriggerBehaviour : public ColliderInteractionBehaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    TriggerBehaviour() = default;
};

}  // namespace Game::PhysicsSystem
