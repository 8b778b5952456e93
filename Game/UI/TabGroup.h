#pragma once
// TabGroup: a row of tabs, one selected at a time; a tab's panel (when its `panel` is enabled) is
// active exactly while its tab is selected.
//
// When created, each tab's button gets a click listener that selects that tab (a tab without a
// button gets none), then tab 0 is selected; when enabled, tab 0 is selected again if
// autoSelectFirstTabOnEnable. Select(index) clamps the index to the tabs; with no tabs it does
// nothing. Selecting shows every tab as unselected first, then the chosen one as selected, so
// clicking the selected tab re-applies the looks and keeps its panel shown. A listener outliving its
// group does nothing.
#include <cstdint>
#include <vector>

#include "Game/SpriteWithColor.h"
#include "Game/UI/TabElement.h"
#include "platform/core/Behaviour.h"

namespace Game::UI {

class TabGroup : public platform::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    void Select(std::int32_t index);
    void Select(const TabElement& tabElement);

    void Serialize(platform::Archive& archive) override;

    bool autoSelectFirstTabOnEnable = true;
    SpriteWithColor normal;
    SpriteWithColor selected;
    std::vector<TabElement> tabs;

private:
    void Show(const TabElement& element, bool isSelected);
};

}  // namespace Game::UI
