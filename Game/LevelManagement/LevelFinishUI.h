#pragma once
// LevelFinishUI: the level end screen. Every time it is enabled it shows and grants the current
// level's reward: the completion reward once the level has ever been won, the failure reward
// otherwise (so losing a level won before still pays the completion reward, and each enable pays
// again). Without a level manager, or without a current level, it shows and grants nothing.
#include "Game/RewardSystem/RewardUIData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelData;

class LevelFinishUI : public platform::Behaviour {
public:
    void OnEnable() override;
    // Bindable.
    virtual void UpdateUI();

    void Serialize(platform::Archive& archive) override;

    RewardSystem::RewardUIData rewardUI;

    // Run-time: the level shown.
    platform::Ref<LevelData> levelData;
};

}  // namespace Game::LevelManagement
