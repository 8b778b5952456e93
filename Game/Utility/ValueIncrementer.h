#pragma once
// ValueIncrementer: counts authored occurrences (destroyed targets, say) and raises `onValueAchieved`
// when the count reaches `requiredValue`.
//
// Every change made through SetCurrentValue raises `onValueChanged` with the new count, then
// `onValueAchieved` if the count equals `requiredValue` — on every call that lands there, also when the
// count was already there. ResetCurrentValue, and disabling with `resetOnDisable`, clear the count and
// raise nothing.
//
// DecrementValue subtracts 1 (through SetCurrentValue, so it raises exactly what IncrementValue would).
// Only authored wiring calls it, and an author who binds "DecrementValue" means a count going down;
// counting down onto `requiredValue` raises `onValueAchieved` like counting up. The count is not
// clamped, and it wraps around at the ends of the 32-bit range instead of overflowing.
//
// At most one per scene object: a second one logs an error and removes itself when it is created.
#include <cstdint>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class ValueIncrementer : public platform::Behaviour {
public:
    // Bindable.
    void ResetCurrentValue();
    void SetCurrentValue(std::int32_t value);
    void IncrementValue();
    void DecrementValue();

    std::int32_t currentValue() const { return currentValue_; }

    void Awake() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool resetOnDisable = false;
    std::int32_t requiredValue = 0;
    IntBindableEvent onValueAchieved;
    IntBindableEvent onValueChanged;

private:
    void CheckForCondition();

    // Run-time.
    std::int32_t currentValue_ = 0;
};

}  // namespace Game::Utility
