/*
 * Keeps a shown index apart from a saved one. Showing moves the first, choosing copies it to the
 * second if the option is unlocked, and refreshing reports the shown state to listeners. Buying
 * goes through the same choose and refresh steps after paying.
 */
#include "Game/SelectionSystem/Selector.h"

#include <limits>

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/MathUtility.h"
#include "Game/Singletons.h"
#include "platform/core/Archive.h"

namespace Game::SelectionSystem {

namespace {

// index + step without wrapping past the 32-bit limits (an unclamped selector can sit at either end).
std::int32_t Stepped(std::int32_t index, std::int32_t step) {
    // The sum is made in 64 bits because 2147483647 + 1 would overflow 32 bits; here it becomes
    // 2147483648 and is cut back to 2147483647.
    const std::int64_t next = std::int64_t{index} + step;
    if (next > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (next < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(next);
}

}  // namespace

void Selector::OnEnable() {
    ShowSaved();
}

void Selector::OnDisable() {
    ShowSaved();
}

void Selector::ShowSaved() {
    // Show must come first, since Choose works on selectedOption. Show also refreshes, so the
    // refresh events fire twice here, and with autoSelectCurrentOption an unlocked option raises
    // onSelect twice; listeners must accept repeats.
    Show(savedOption.value());
    Choose();
    Refresh();
}

void Selector::Show(std::int32_t index) {
    const std::int32_t last = static_cast<std::int32_t>(options.size()) - 1;
    // An empty list makes last -1, so the range passed is 0 to -1; currentOption then returns null
    // whatever index results.
    selectedOption = MathUtility::Clamp(clampType, index, 0, last);
    if (autoSelectCurrentOption) Choose();
    Refresh();
}

void Selector::ShowNext() {
    Show(Stepped(selectedOption, 1));
}

void Selector::ShowPrevious() {
    Show(Stepped(selectedOption, -1));
}

void Selector::Choose() {
    const SelectableData* option = currentOption();
    if (!option || !option->isUnlocked()) return;
    // Saved before the event, so a listener that reads the preference already finds the new index.
    savedOption.value(selectedOption);
    onSelect.Invoke(savedOption.value());
}

void Selector::Select() {
    Choose();
    Refresh();
}

void Selector::Refresh() {
    // Widened so that adding 1 to the largest index cannot overflow. With 3 options, index 2 gives
    // 3 == 3 and reports the last; a single option at index 0 reports both first and last.
    onLastOptionReached.Invoke(static_cast<std::int64_t>(options.size()) == std::int64_t{selectedOption} + 1);
    onFirstOptionReached.Invoke(selectedOption == 0);
    onSelectionUpdated.Invoke(selectedOption);
    if (SelectableData* option = currentOption()) onSelectableUpdated.Invoke(option);
}

void Selector::Buy() {
    SelectableData* option = currentOption();
    if (!option) return;
    EconomySystem::EconomyManager* economy = Singletons::economyManager();
    if (!economy || economy->coins() < option->price()) return;
    // Unlocking precedes Choose, which refuses a locked option. Coins are taken before the
    // refresh, so displays that read the balance then see it after payment.
    option->Unlock(true);
    economy->RemoveCoins(option->price());
    Choose();
    Refresh();
}

SelectableData* Selector::currentOption() const {
    if (selectedOption < 0 || static_cast<std::size_t>(selectedOption) >= options.size()) return nullptr;
    return options[static_cast<std::size_t>(selectedOption)].get();
}

std::int32_t Selector::coins() const {
    const EconomySystem::EconomyManager* economy = Singletons::economyManager();
    return economy ? economy->coins() : 0;
}

void Selector::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("autoSelectCurrentOption", autoSelectCurrentOption);
    archive.Field("clampType", clampType);
    archive.Field("savedOption", savedOption);
    archive.Field("options", options);
    archive.Field("onSelect", onSelect);
    archive.Field("onSelectionUpdated", onSelectionUpdated);
    archive.Field("onSelectableUpdated", onSelectableUpdated);
    archive.Field("onFirstOptionReached", onFirstOptionReached);
    archive.Field("onLastOptionReached", onLastOptionReached);
}

}  // namespace Game::SelectionSystem
