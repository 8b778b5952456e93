/*
 * Sets the current value in Awake and lowers it in Damage, raising the events as it goes. Before
 * Awake the value is 0, so Damage is refused.
 */
#include "Game/Combat/Health.h"

#include "platform/core/Archive.h"

namespace Game::Combat {

void Health::Awake() {
    currentHealth_ = maxHealth();
    onInitalized.Invoke(currentHealth_);
}

void Health::Damage(float damage) {
    if (!canDamage) return;
    // Negated rather than written as <= 0 so that a NaN value is refused too.
    if (!(currentHealth_ > 0.0f)) return;
    // From 10, a damage of 15 stores -5, then raises onHealthChanged(-5), onDamaged(15) and
    // onDeath.
    currentHealth_ -= damage;
    onHealthChanged.Invoke(currentHealth_);
    onDamaged.Invoke(damage);
    if (currentHealth_ <= 0.0f) onDeath.Invoke();
}

void Health::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("canDamage", canDamage);
    archive.Field("m_maxHealth", m_maxHealth, {"maxHealth"});
    archive.Field("onInitalized", onInitalized);
    archive.Field("onHealthChanged", onHealthChanged);
    archive.Field("onDamaged", onDamaged);
    archive.Field("onDeath", onDeath);
}

}  // namespace Game::Combat
