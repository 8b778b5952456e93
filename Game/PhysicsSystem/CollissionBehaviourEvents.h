#pragma once
// CollissionBehaviourEvents: raises `onEnter`, `onStay` (every physics step) and `onExit` for the
// collisions whose other collider passes the filter.
#include "Game/PhysicsSystem/CollissionBehaviour.h"
#include "platform/reflect/BindableEvent.h"

namespace Game::PhysicsSystem {

class CollissionBehaviourEvents : public CollissionBehaviour {
public:
    void OnEnter(platform::Collider& other) override;
    void OnStay(platform::Collider& other) override;
    void OnExit(platform::Collider& other) override;

    void Serialize(platform::Archive& archive) override;

    platform::BindableEvent<> onEnter;
    platform::BindableEvent<> onStay;
    platform::BindableEvent<> onExit;
};

}  // namespace Game::PhysicsSystem
