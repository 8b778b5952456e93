#include "Game/Utility/ValueIncrementer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::Utility {

namespace {
// Two's-complement wrap-around, without the undefined behaviour of signed overflow.
std::int32_t Offset(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}
}  // namespace

void ValueIncrementer::ResetCurrentValue() {
    currentValue_ = 0;
}

void ValueIncrementer::SetCurrentValue(std::int32_t value) {
    currentValue_ = value;
    onValueChanged.Invoke(currentValue_);
    CheckForCondition();
}

void ValueIncrementer::IncrementValue() {
    SetCurrentValue(Offset(currentValue_, 1));
}

void ValueIncrementer::DecrementValue() {
    SetCurrentValue(Offset(currentValue_, -1));
}

void ValueIncrementer::CheckForCondition() {
    if (currentValue_ == requiredValue) onValueAchieved.Invoke(currentValue_);
}

void ValueIncrementer::Awake() {
    if (gameObject().GetComponent<ValueIncrementer>() == this) return;
    platform::Log::Error("A scene object may hold only one ValueIncrementer; the extra one on " +
                             gameObject().path() + " is removed",
                         this);
    platform::Destroy(*this);
}

void ValueIncrementer::OnDisable() {
    if (resetOnDisable) currentValue_ = 0;
}

void ValueIncrementer::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("resetOnDisable", resetOnDisable);
    archive.Field("requiredValue", requiredValue);
    archive.Field("onValueAchieved", onValueAchieved);
    archive.Field("onValueChanged", onValueChanged);
}

}  // namespace Game::Utility
