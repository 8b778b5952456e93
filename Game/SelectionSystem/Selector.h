#pragma once
// Selector: browses a list of options, buys a locked one with coins and saves the chosen one's index
// under its PlayerPrefInt. Display components listen to its events.
//
// - Enabling and disabling both show the saved option again (choosing it again), so closing the
//   screen returns the shown option to the saved one.
// - Show(index) treats the index by clampType within [0, number of options - 1]. With ClampType::None
//   an index outside the list shows no option: nothing can be chosen or bought there, and the refresh
//   reports the index but invokes no onSelectableUpdated. A saved index that no longer fits the list
//   (fewer options than when it was saved) is treated the same way when shown.
// - Choosing saves only an unlocked option and then invokes onSelect with the saved index.
// - Buy does nothing when the coins are fewer than the shown option's price (or there is no economy
//   manager); otherwise it unlocks the option (saved), takes its price, chooses it and refreshes. It
//   does not test whether the option is already owned.
#include <cstdint>
#include <vector>

#include "Game/Axis.h"
#include "Game/BindableEvents.h"
#include "Game/PlayerPrefValue.h"
#include "Game/SelectionSystem/SelectableBindableEvent.h"
#include "Game/SelectionSystem/SelectableData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::SelectionSystem {

class Selector : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Show(std::int32_t index);
    virtual void Refresh();
    virtual void Buy();

    void ShowNext();
    void ShowPrevious();
    // Chooses the shown option (if unlocked), then refreshes: the confirm button's target.
    void Select();

    void Serialize(platform::Archive& archive) override;

    bool autoSelectCurrentOption = false;
    ClampType clampType = ClampType::Default;
    // The index shown; run-time only.
    std::int32_t selectedOption = 0;
    PlayerPrefInt savedOption;
    std::vector<platform::Ref<SelectableData>> options;
    IntBindableEvent onSelect;
    IntBindableEvent onSelectionUpdated;
    SelectableBindableEvent onSelectableUpdated;
    BoolBindableEvent onFirstOptionReached;
    BoolBindableEvent onLastOptionReached;

protected:
    // The option at selectedOption; null outside the list (or for a missing option).
    SelectableData* currentOption() const;
    // The economy manager's coins; 0 without one.
    std::int32_t coins() const;

private:
    void ShowSaved();
    void Choose();
};

}  // namespace Game::SelectionSystem
