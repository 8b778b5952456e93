#pragma once
// Health: the hit points of a unit that can be hurt, with one way to lose them (Damage) and four events.
//
// The maximum is read once when the component is created (a random range is drawn at that read and
// kept), and the current value starts there. Damage is refused while `canDamage` is off or once the
// value is at or below 0, so a unit dies at most once. Values are not clamped: overkill leaves a
// negative value and a negative amount heals, also above the maximum. Within one accepted Damage the
// events come in the order onHealthChanged, onDamaged, then onDeath.
#include "Game/BindableEvents.h"
#include "Game/Combat/IDamageable.h"
#include "Game/MultiOptionValues.h"
#include "platform/core/Behaviour.h"

namespace Game::Combat {

class Health : public platform::Behaviour, public IDamageable {
public:
    void Awake() override;

    void Damage(float damage) override;
    bool canBeDamaged() const override { return canDamage && currentHealth_ > 0.0f; }

    // Bindable: opens or closes the damage gate.
    void CanDamage(bool value) { canDamage = value; }

    float maxHealth() const { return m_maxHealth.value(); }
    float currentHealth() const { return currentHealth_; }
    bool isAlive() const { return currentHealth_ > 0.0f; }
    // 1 at full health; a maximum of 0 is not a valid authoring and is not guarded against.
    float currentHealthInPercentage() const { return currentHealth_ / maxHealth(); }

    void Serialize(platform::Archive& archive) override;

    bool canDamage = true;
    MultiOptionFloat m_maxHealth;
    FloatBindableEvent onInitalized;
    FloatBindableEvent onHealthChanged;
    FloatBindableEvent onDamaged;
    VoidBindableEvent onDeath;

private:
    float currentHealth_ = 0.0f;
};

}  // namespace Game::Combat
