#pragma once
// DamageTrigger: a trigger volume that takes `damage` hit points, every physics step, from whatever
// damageable stays inside it. The amount is per step, not per second, and every collider counts
// whatever its layer: `damgeablLayers` is kept with the component but the damage step ignores it.
// Only the staying collider's own object is searched for an IDamageable (not its parents or children).
#include "platform/core/Behaviour.h"
#include "platform/core/LayerMask.h"

namespace Game::Combat {

class DamageTrigger : public platform::Behaviour {
public:
    void OnTriggerStay(platform::Collider& other) override;

    void Serialize(platform::Archive& archive) override;

    platform::LayerMask damgeablLayers;
    float damage = 0.0f;
};

}  // namespace Game::Combat
