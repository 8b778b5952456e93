/*
 * Shows the reward and then grants it on enabling; since UpdateUI is virtual, an override can
 * change what is shown without touching what Apply grants.
 */
#include "Game/RewardSystem/RewardsUI.h"

#include "platform/core/Archive.h"

namespace Game::RewardSystem {

void RewardsUI::OnEnable() {
    UpdateUI();
    if (applyReward) reward.Apply();
}

void RewardsUI::UpdateUI() {
    rewardUI.UpdateUI(reward);
}

void RewardsUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("applyReward", applyReward);
    archive.Field("reward", reward);
    archive.Field("rewardUI", rewardUI);
}

}  // namespace Game::RewardSystem
