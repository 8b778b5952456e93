/*
 * Steps an integer held in a reference and reports the result through events. Both step methods
 * start from the stored value, so a change made to it elsewhere is picked up by the next step.
 */
#include "Game/SelectionSystem/ValueSelector.h"

#include <limits>

#include "Game/MathUtility.h"
#include "platform/core/Archive.h"

namespace Game::SelectionSystem {

namespace {

std::int32_t Stepped(std::int32_t value, std::int32_t step) {
    // Widened to 64 bits so a step at either limit stays there: -2147483648 - 1 yields
    // -2147483648.
    const std::int64_t next = std::int64_t{value} + step;
    if (next > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (next < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(next);
}

}  // namespace

void ValueSelector::Select(std::int32_t index) {
    // Read once, so the clamp and the last-option test use the same bound even if writing
    // selectedValue causes lastValue to change.
    const std::int32_t last = lastValue.value();
    selectedValue.value(MathUtility::Clamp(clampType, index, startValue.value(), last));
    // Read back after the write, so the three events report what the reference holds.
    const std::int32_t selected = selectedValue.value();
    onSelect.Invoke(selected);
    onLastOptionReached.Invoke(selected == last);
    onFirstOptionReached.Invoke(selected == 0);
}

void ValueSelector::SelectNext() {
    Select(Stepped(selectedValue.value(), 1));
}

void ValueSelector::SelectPrevious() {
    Select(Stepped(selectedValue.value(), -1));
}

void ValueSelector::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("clampType", clampType);
    archive.Field("startValue", startValue);
    archive.Field("lastValue", lastValue);
    archive.Field("selectedValue", selectedValue);
    archive.Field("onSelect", onSelect);
    archive.Field("onFirstOptionReached", onFirstOptionReached);
    archive.Field("onLastOptionReached", onLastOptionReached);
}

}  // namespace Game::SelectionSystem
