/*
 * Fills a level's detail panel and starts loading from it. Show records the selection and index
 * that levelData() reads, and Load later goes back to that selection for its list of levels.
 */
#include "Game/LevelManagement/LevelLoaderUI.h"

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelSelection.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::LevelManagement {

LevelData* LevelLoaderUI::levelData() const {
    LevelSelection* selection = levelSelection.get();
    LevelsData* levels = selection ? selection->levels() : nullptr;
    return levels ? levels->LevelAt(levelDataIndex) : nullptr;
}

void LevelLoaderUI::Show(LevelSelection* manager, std::int32_t index) {
    // Both fields must be set before levelData() is called, as it looks the level up through them.
    // They keep the new values even when no level is found and the panel is not activated.
    levelSelection = platform::Ref<LevelSelection>(manager);
    levelDataIndex = index;
    LevelData* level = levelData();
    if (!level) {
        platform::Log::Errorf("LevelLoaderUI: no level at index {} to show", index);
        return;
    }
    if (levelName.enabled)
        if (UI::TextSetter* text = levelName.value.get()) text->SetText(level->LevelName());
    if (levelDescription.enabled)
        if (UI::TextSetter* text = levelDescription.value.get()) text->SetText(level->Description());
    if (rewardUI.enabled) rewardUI.value.UpdateUI(level->completeReward());
    // Activation comes last, so the enabled fields are already filled when the panel appears.
    gameObject().SetActive(true);
}

void LevelLoaderUI::Load() {
    LevelSelection* selection = levelSelection.get();
    LevelsData* levels = selection ? selection->levels() : nullptr;
    if (!levels) {
        platform::Log::Error("LevelLoaderUI was not opened by a level selection: nothing to load", this);
        return;
    }
    // Loads what the list holds as its current level; levelDataIndex plays no part here.
    levels->LoadCurrentLevel();
}

void LevelLoaderUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("levelName", levelName);
    archive.Field("levelDescription", levelDescription);
    archive.Field("rewardUI", rewardUI);
}

}  // namespace Game::LevelManagement
