#pragma once
// PowerUp: a trigger pickup. When a collider whose object is tagged "Player" enters its trigger, it
// spawns `pickupEffect` at its own position and rotation and destroys its object. Destruction makes it
// once only; a second "Player" contact reported before the destruction takes effect is ignored.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PowerUp : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    void Serialize(platform::Archive& archive) override;

    // The effect template spawned on pickup.
    platform::Ref<platform::GameObject> pickupEffect;

private:
    void Pickup();
};
