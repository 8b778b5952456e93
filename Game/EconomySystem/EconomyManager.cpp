/*
 * Routes changes of a balance through one read and one clamped write on its variable asset, with
 * the sums done in the header's Add and Remove methods.
 */
#include "Game/EconomySystem/EconomyManager.h"

#include <limits>

#include "Game/RewardSystem/RewardData.h"
#include "platform/core/Archive.h"

namespace Game::EconomySystem {

// Makes three separate read-and-write rounds, so a balance without its asset does not stop the
// others.
void EconomyManager::AddRewards(const RewardSystem::RewardData& rewardData) {
    AddCoins(rewardData.coins());
    AddGems(rewardData.gems());
    AddCash(rewardData.cash());
}

std::int32_t EconomyManager::Read(const platform::Ref<PlayerPrefIntVariableSO>& balance) {
    const PlayerPrefIntVariableSO* variable = balance.get();
    return variable ? variable->number() : 0;
}

void EconomyManager::Write(const platform::Ref<PlayerPrefIntVariableSO>& balance, std::int64_t value) {
    PlayerPrefIntVariableSO* variable = balance.get();
    if (!variable) return;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Clamping must come before the narrowing cast: 2147483647 + 10 is stored as 2147483647, and 5
    // - 8 as 0.
    variable->number(static_cast<std::int32_t>(value < 0 ? 0 : (value > kMax ? kMax : value)));
}

void EconomyManager::Serialize(platform::Archive& archive) {
    SingletonBehaviour::Serialize(archive);
    archive.Field("_coins", _coins);
    archive.Field("_gems", _gems);
    archive.Field("_cash", _cash);
}

}  // namespace Game::EconomySystem
