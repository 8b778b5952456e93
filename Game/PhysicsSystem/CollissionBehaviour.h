#pragma once
// CollissionBehaviour: passes the other collider of each collision enter, stay and exit through the
// filter to OnEnter / OnStay / OnExit.
#include "Game/PhysicsSystem/ColliderInteractionBehaviour.h"

namespace Game::PhysicsSystem {

class CollissionBehaviour : public ColliderInteractionBehaviour {
public:
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;

protected:
    CollissionBehaviour() = default;
};

}  // namespace Game::PhysicsSystem
