/*
 * Enters the tile and the calendar in the type registry, each with its type name, a second path
 * and the methods to be reached by name.
 */
#include "Game/RewardSystem/DailyRewardTypes.h"

#include "Game/RewardSystem/DailyRewardItem.h"
#include "Game/RewardSystem/DailyRewardSystem.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::RewardSystem {

void RegisterDailyRewardTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // The method name is a string apart from the member pointer, so renaming the C++ method leaves
    // the registered name as it was.
    registry
        .Register<DailyRewardItem, Behaviour>("Game.RewardSystem.DailyRewardItem",
                                              "Game/Rewards/Daily Reward Item")
        .Method<&DailyRewardItem::Claim>("Claim");
    using DRS = DailyRewardSystem;
    // A binding to one step runs that step alone: SetTimeSinceLastReward, for instance, changes
    // the due time without saving it.
    registry
        .Register<DRS, Behaviour>("Game.RewardSystem.DailyRewardSystem", "Game/Rewards/Daily Reward System")
        .Method<&DRS::Load>("Load")
        .Method<&DRS::Save>("Save")
        .Method<&DRS::UpdateRewardDataStatus>("UpdateRewardDataStatus")
        .Method<&DRS::UpdateUI>("UpdateUI")
        .Method<&DRS::SetTimeSinceLastReward>("SetTimeSinceLastReward")
        .Method<&DRS::OnRewardClaimed>("OnRewardClaimed")
        .Method<&DRS::ResetRewards>("ResetRewards")
        .Method<&DRS::ClaimNextReward>("ClaimNextReward");
}

}  // namespace Game::RewardSystem
