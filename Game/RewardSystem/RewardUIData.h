#pragma once
// RewardUIData: the three labels of a reward display. UpdateUI writes the coins, then the gems, then
// the cash amount, each as an integer through its TextSetter (prefix and suffix apply). All three
// setters are required: a missing one stops the update there, the labels after it keep their text.
#include "Game/RewardSystem/RewardData.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/Archive.h"
#include "platform/core/Ref.h"

namespace Game::RewardSystem {

class RewardUIData {
public:
    void UpdateUI(const RewardData& data) const;

    void Serialize(platform::Archive& archive);

    platform::Ref<UI::TextSetter> coinsReward;
    platform::Ref<UI::TextSetter> gemsReward;
    platform::Ref<UI::TextSetter> cashReward;
};

}  // namespace Game::RewardSystem
