/*
 * Wires the tabs' buttons to selection and, on selection, restyles the tabs and toggles their
 * panels. Clicks call Select(const TabElement&) directly, while Awake() and OnEnable() reach it
 * through the index form. No selected index is stored, so the state lives in the tabs' looks and
 * the panels.
 */
#include "Game/UI/TabGroup.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Game::UI {

void TabGroup::Awake() {
    for (const TabElement& element : tabs) {
        Tab* tab = element.tab.get();
        if (!tab) continue;
        platform::Button* button = tab->gameObject().GetComponent<platform::Button>();
        if (!button) continue;
        // The element is captured by value, so the button keeps selecting the same tab and panel
        // even if `tabs` is later reordered or reallocated.
        button->onClick().AddListener([group = platform::Ref<TabGroup>(this), element] {
            if (TabGroup* g = group.get()) g->Select(element);
        });
    }
    Select(0);
}

void TabGroup::OnEnable() {
    if (autoSelectFirstTabOnEnable) Select(0);
}

void TabGroup::Select(std::int32_t index) {
    if (tabs.empty()) return;
    const auto last = static_cast<std::int32_t>(tabs.size()) - 1;
    if (index < 0) index = 0;
    if (index > last) index = last;
    // A copy: showing a tab runs the authored code of its panel, which may change `tabs`.
    const TabElement chosen = tabs[static_cast<std::size_t>(index)];
    Select(chosen);
}

void TabGroup::Select(const TabElement& tabElement) {
    // Indexing with a fresh size check copes with a panel's code changing `tabs` during Show();
    // such a change could invalidate an iterator.
    for (std::size_t i = 0; i < tabs.size(); ++i) Show(tabs[i], false);
    Show(tabElement, true);
}

void TabGroup::Show(const TabElement& element, bool isSelected) {
    if (Tab* tab = element.tab.get()) tab->UpdateTab(isSelected ? selected : normal);
    if (element.panel.enabled)
        if (platform::GameObject* panel = element.panel.value.get()) panel->SetActive(isSelected);
}

void TabGroup::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("autoSelectFirstTabOnEnable", autoSelectFirstTabOnEnable);
    archive.Field("normal", normal);
    archive.Field("selected", selected);
    archive.Field("tabs", tabs);
}

}  // namespace Game::UI
