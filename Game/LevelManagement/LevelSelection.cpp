/*
 * Drives the level selection screen from the saved index in LevelsData. Awake links the entries to
 * this screen, and LoadUIData redraws them and moves the selected mark. A click comes back from
 * LevelUI into SelectLevel, which checks the entry, saves its index, refreshes the marks and then
 * opens the panel or loads the level.
 */
#include "Game/LevelManagement/LevelSelection.h"

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelLoaderUI.h"
#include "Game/LevelManagement/LevelUI.h"
#include "Game/LevelManagement/LevelsData.h"
#include "platform/core/Log.h"

namespace Game::LevelManagement {

// LevelUI::UpdateUI returns early without this link, so entries have to be set up before a refresh
// can draw them.
void LevelSelection::Awake() {
    for (const platform::Ref<LevelUI>& entry : levelsUI)
        if (LevelUI* ui = entry.get()) ui->SetUp(this);
}

void LevelSelection::OnEnable() {
    LoadUIData();
}

LevelsData* LevelSelection::levels() const {
    return _levelsData.get();
}

LevelUI* LevelSelection::selectedLevelUI() const {
    return selectedLevelUI_.get();
}

void LevelSelection::selectedLevelUI(LevelUI* entry) {
    selectedLevelUI_ = platform::Ref<LevelUI>(entry);
}

std::int32_t LevelSelection::currentLevelIndex() const {
    return _levelsData.get() ? _levelsData->CurrentLevelIndex() : 0;
}

void LevelSelection::LoadUIData() {
    for (const platform::Ref<LevelUI>& entry : levelsUI)
        if (LevelUI* ui = entry.get()) ui->UpdateUI();
    if (!_levelsData.get()) {
        platform::Log::Error("LevelSelection has no levels data: no entry is selected", this);
        return;
    }
    const std::int32_t position = _levelsData->CurrentLevelPosition();
    // There may be fewer entries than levels: with 6 entries and position 7 this is null, and no
    // Select call follows.
    LevelUI* taken = position >= 0 && position < static_cast<std::int32_t>(levelsUI.size())
                         ? levelsUI[static_cast<std::size_t>(position)].get()
                         : nullptr;
    if (!taken) return;
    LevelUI* previous = selectedLevelUI();
    // Skipped when the same entry stays selected, which avoids a needless redraw as unselected.
    if (previous && previous != taken) previous->Select(false);
    selectedLevelUI(taken);
    taken->Select(true);
}

void LevelSelection::SelectLevel(LevelUI* levelUI) {
    if (!levelUI || !_levelsData.get()) return;
    LevelData* level = levelUI->levelData();
    if (!level || !level->IsUnlocked()) return;
    const std::int32_t index = levelUI->levelDataIndex();
    // SetCurrentLevelIndex would clamp a bad index instead of refusing it, so the check has to
    // come first. With an empty list the count is 0 and no index passes.
    if (index < 0 || index >= _levelsData->levelCount()) {
        platform::Log::Errorf(
            "Level entry '{}' stands for level index {}, outside the {} levels: not selected",
            levelUI->gameObject().name(), index, _levelsData->levelCount());
        return;
    }
    _levelsData->SetCurrentLevelIndex(index);
    // Read back rather than reusing index, because SetCurrentLevelIndex is virtual and an override
    // may save another value.
    const std::int32_t current = _levelsData->CurrentLevelIndex();
    // Runs before LoadUIData, so handlers still find the earlier entry in selectedLevelUI.
    onLevelSelected.Invoke(current);
    LoadUIData();
    // With the panel switched on, loading waits for the panel's own Load, and an empty link
    // neither shows nor loads anything.
    if (levelLoaderUI.enabled) {
        if (LevelLoaderUI* panel = levelLoaderUI.value.get()) panel->Show(this, current);
    } else {
        _levelsData->LoadCurrentLevel();
    }
}

void LevelSelection::LoadSelectedLevel() {
    if (_levelsData.get()) _levelsData->LoadCurrentLevel();
}

void LevelSelection::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_levelsData", _levelsData);
    archive.Field("levelLoaderUI", levelLoaderUI);
    archive.Field("levelsUI", levelsUI);
    archive.Field("onLevelSelected", onLevelSelected);
}

}  // namespace Game::LevelManagement
