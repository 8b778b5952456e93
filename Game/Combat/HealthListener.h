#pragma once
// HealthListener: a passive holder of three authored event lists. Nothing raises them; scenes use it as
// a place to keep listener lists next to a unit.
#include "Game/BindableEvents.h"
#include "platform/core/Behaviour.h"

namespace Game::Combat {

class HealthListener : public platform::Behaviour {
public:
    void Serialize(platform::Archive& archive) override;

    FloatBindableEvent onHealthChanged;
    FloatBindableEvent onDamage;
    VoidBindableEvent onDeath;
};

}  // namespace Game::Combat
