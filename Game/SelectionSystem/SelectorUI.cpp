/*
 * Copies one option's state into optional display parts. Each part is handled on its own, so a
 * screen may leave out any of them.
 */
#include "Game/SelectionSystem/SelectorUI.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::SelectionSystem {

namespace {

// Folds "switched off" and "switched on but unassigned" into one null, so callers need a single
// test.
UI::TextSetter* Enabled(const OptionalTextSetter& setter) {
    return setter.enabled ? setter.value.get() : nullptr;
}

}  // namespace

void SelectorUI::UpdateUI(SelectableData* data) {
    if (!data) return;
    // Unlocking raises nothing by itself here; the marker changes only when UpdateUI runs again,
    // as after Selector's refresh.
    if (m_lockedStatus.enabled)
        if (platform::GameObject* marker = m_lockedStatus.value.get()) marker->SetActive(!data->isUnlocked());
    if (UI::TextSetter* name = Enabled(m_name)) name->SetText(std::string_view(data->Name()));
    if (UI::TextSetter* description = Enabled(m_description))
        description->SetText(std::string_view(data->description()));
    if (UI::TextSetter* price = Enabled(m_price)) price->SetText(data->price());
}

void SelectorUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_name", m_name);
    archive.Field("m_description", m_description);
    archive.Field("m_price", m_price);
    archive.Field("m_lockedStatus", m_lockedStatus);
}

}  // namespace Game::SelectionSystem
