/*
 * Copies the amounts of a reward into its labels, reading each amount after its label has been
 * found, so a random amount behind a missing label is not drawn here.
 */
#include "Game/RewardSystem/RewardUIData.h"

namespace Game::RewardSystem {

void RewardUIData::UpdateUI(const RewardData& data) const {
    UI::TextSetter* coins = coinsReward.get();
    if (!coins) return;
    coins->SetText(data.coins());
    UI::TextSetter* gems = gemsReward.get();
    if (!gems) return;
    gems->SetText(data.gems());
    UI::TextSetter* cash = cashReward.get();
    if (!cash) return;
    cash->SetText(data.cash());
}

void RewardUIData::Serialize(platform::Archive& archive) {
    archive.Field("coinsReward", coinsReward);
    archive.Field("gemsReward", gemsReward);
    archive.Field("cashReward", cashReward);
}

}  // namespace Game::RewardSystem
