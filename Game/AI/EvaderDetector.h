#pragma once
// EvaderDetector: a trigger volume that raises `onDetected` once, for the first collider that enters
// and passes the filter, then switches its own triggering off. SetCanTriggerStatus(true) re-arms it.
// What an evasion does is whatever the scene binds to `onDetected`.
#include "Game/BindableEvents.h"
#include "Game/PhysicsSystem/TriggerBehaviour.h"

namespace Game::AI {

class EvaderDetector : public PhysicsSystem::TriggerBehaviour {
public:
    void OnEnter(platform::Collider& other) override;
    void OnStay(platform::Collider& other) override;
    void OnExit(platform::Collider& other) override;

    void Serialize(platform::Archive& archive) override;

    VoidBindableEvent onDetected;
};

}  // namespace Game::AI
