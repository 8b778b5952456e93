#pragma once
// TriggerBehaviourEvents: raises `onEnter`, `onStay` (every physics step) and `onExit` for the
// colliders that pass the filter.
#include "Game/PhysicsSystem/TriggerBehaviour.h"
#include "platform/reflect/BindableEvent.h"

namespace Game::PhysicsSystem {

class TriggerBehaviourEvents : public TriggerBehaviour {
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
