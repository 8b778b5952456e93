#pragma once
// RewardsUI: a screen that shows an authored reward and, with applyReward, grants it. Every enabling
// shows the reward again and (with applyReward) grants it again; a random amount is drawn once per
// reward value, so what is shown is what is granted.
#include "Game/RewardSystem/RewardData.h"
#include "Game/RewardSystem/RewardUIData.h"
#include "platform/core/Behaviour.h"

namespace Game::RewardSystem {

class RewardsUI : public platform::Behaviour {
public:
    void OnEnable() override;
    virtual void UpdateUI();

    // Replaces the reward; shows and grants nothing.
    void SetReward(const RewardData& rewardData) { reward = rewardData; }

    void Serialize(platform::Archive& archive) override;

    bool applyReward = true;
    RewardData reward;
    RewardUIData rewardUI;
};

}  // namespace Game::RewardSystem
