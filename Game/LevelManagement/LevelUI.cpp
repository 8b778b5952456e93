/*
 * Draws one level entry and passes its clicks to the selection screen. SetUp stores the screen,
 * Select stores the mark, and both the mark and the level's state reach the view through UpdateUI.
 */
#include "Game/LevelManagement/LevelUI.h"

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelSelection.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/GameObject.h"

namespace Game::LevelManagement {

namespace {

// A mark that is switched off is left as it is, neither shown nor hidden.
void ShowWhen(const OptionalGameObject& mark, bool shown) {
    if (!mark.enabled) return;
    if (platform::GameObject* go = mark.value.get()) go->SetActive(shown);
}

}  // namespace

void LevelUI::OnEnable() {
    UpdateUI();
}

LevelData* LevelUI::levelData() const {
    return m_levelData.get();
}

void LevelUI::SetUp(LevelSelection* manager) {
    levelSelection = platform::Ref<LevelSelection>(manager);
}

void LevelUI::UpdateUI() {
    LevelData* level = m_levelData.get();
    if (!levelSelection.get() || !level) return;
    if (levelNoText.enabled)
        if (UI::TextSetter* text = levelNoText.value.get()) text->SetText(m_levelDataIndex + 1);
    // The lock and completion marks are read from the level on each refresh, so no copy here can
    // go stale.
    ShowWhen(lockedStatus, !level->IsUnlocked());
    ShowWhen(playedStatus, level->HasCompleted());
    ShowWhen(selectedStatus, isSelected);
}

void LevelUI::OnLevelClicked() {
    if (LevelSelection* selection = levelSelection.get()) selection->SelectLevel(this);
}

void LevelUI::Select(bool select) {
    // Stored before the refresh and kept even if UpdateUI returns early, so a later refresh still
    // shows it.
    isSelected = select;
    UpdateUI();
}

void LevelUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_levelData", m_levelData);
    archive.Field("m_levelDataIndex", m_levelDataIndex);
    archive.Field("levelNoText", levelNoText);
    archive.Field("lockedStatus", lockedStatus);
    archive.Field("selectedStatus", selectedStatus);
    archive.Field("playedStatus", playedStatus);
}

}  // namespace Game::LevelManagement
