/*
 * Finds the current level through the level manager, picks one of its two rewards, then displays
 * and applies it, once per UpdateUI call.
 */
#include "Game/LevelManagement/LevelFinishUI.h"

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelManager.h"

namespace Game::LevelManagement {

void LevelFinishUI::OnEnable() {
    UpdateUI();
}

void LevelFinishUI::UpdateUI() {
    LevelManager* manager = LevelManager::Instance();
    LevelData* level = manager ? manager->CurrentLevelData() : nullptr;
    // Assigned before the null check, so a level left from an earlier enable is dropped when there
    // is no current one.
    levelData = platform::Ref<LevelData>(level);
    if (!level) return;
    const RewardSystem::RewardData reward =
        level->HasCompleted() ? level->completeReward() : level->failedReward();
    // One reward object is both shown and applied, so the screen and the payout use the same
    // choice.
    rewardUI.UpdateUI(reward);
    reward.Apply();
}

void LevelFinishUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("rewardUI", rewardUI);
}

}  // namespace Game::LevelManagement
