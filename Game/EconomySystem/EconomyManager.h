#pragma once
// EconomyManager: the one owner of the three balances (coins, gems, cash). Each balance lives only in
// the preference store, behind the PlayerPrefInt held by its variable asset: the manager keeps no
// copy, so every read sees the last saved value, whoever wrote it.
//
// - A balance never goes below 0, and never past the largest 32-bit integer: additions and removals
//   are computed in 64 bits and saturate, so a huge reward or a huge negative amount cannot wrap.
// - Writes go to the persisted value (saved at once) and not through the asset's setter, so the
//   asset's subscribers are not called; displays show the new balance when they next read it.
// - A balance without its variable asset is an authoring error: it reads 0 and writes are dropped.
#include <cstdint>

#include "Game/PlayerPrefIntVariableSO.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/Ref.h"

namespace Game::RewardSystem {
class RewardData;
}

namespace Game::EconomySystem {

class EconomyManager : public SingletonBehaviour<EconomyManager> {
public:
    std::int32_t coins() const { return Read(_coins); }
    std::int32_t gems() const { return Read(_gems); }
    std::int32_t cash() const { return Read(_cash); }

    // A negative value subtracts.
    void AddCoins(std::int32_t value) { Write(_coins, std::int64_t{coins()} + value); }
    void AddGems(std::int32_t value) { Write(_gems, std::int64_t{gems()} + value); }
    void AddCash(std::int32_t value) { Write(_cash, std::int64_t{cash()} + value); }
    // Removing more than the balance leaves 0.
    void RemoveCoins(std::int32_t value) { Write(_coins, std::int64_t{coins()} - value); }
    void RemoveGems(std::int32_t value) { Write(_gems, std::int64_t{gems()} - value); }
    void RemoveCash(std::int32_t value) { Write(_cash, std::int64_t{cash()} - value); }

    // Adds the reward's coins, then its gems, then its cash.
    void AddRewards(const RewardSystem::RewardData& rewardData);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<PlayerPrefIntVariableSO> _coins;
    platform::Ref<PlayerPrefIntVariableSO> _gems;
    platform::Ref<PlayerPrefIntVariableSO> _cash;

private:
    static std::int32_t Read(const platform::Ref<PlayerPrefIntVariableSO>& balance);
    // Stores `value` limited to [0, the largest 32-bit integer].
    static void Write(const platform::Ref<PlayerPrefIntVariableSO>& balance, std::int64_t value);
};

}  // namespace Game::EconomySystem
