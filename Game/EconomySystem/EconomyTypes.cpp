/*
 * Gives the type registry the name, base class, menu path and callable methods of the economy,
 * reward, purchase and statistics components. It runs as one function with no state of its own,
 * and the only order that matters within it is that a base is registered before the type that
 * names it.
 */
#include "Game/EconomySystem/EconomyTypes.h"

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/RewardSystem/RewardsUI.h"
#include "Game/Stats/StatsManager.h"
#include "Game/UI/Buyable.h"
#include "Game/UI/BuyableForInventory.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::EconomySystem {

void RegisterEconomyTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;

    // AddRewards and the balance getters get no method entry; the six entries here each take one
    // 32-bit amount.
    registry
        .Register<EconomyManager, Behaviour>("Game.EconomySystem.EconomyManager",
                                             "Game/Economy System/Economy Manager")
        .Method<&EconomyManager::AddCoins>("AddCoins")
        .Method<&EconomyManager::AddGems>("AddGems")
        .Method<&EconomyManager::AddCash>("AddCash")
        .Method<&EconomyManager::RemoveCoins>("RemoveCoins")
        .Method<&EconomyManager::RemoveGems>("RemoveGems")
        .Method<&EconomyManager::RemoveCash>("RemoveCash");

    using RewardSystem::RewardsUI;
    registry.Register<RewardsUI, Behaviour>("Game.RewardSystem.RewardsUI", "Game/Rewards/Rewards UI")
        .Method<&RewardsUI::UpdateUI>("UpdateUI");

    using UI::Buyable;
    registry.Register<Buyable, Behaviour>("Game.UI.Buyable", "Game/UI/Buyable")
        .Method<&Buyable::Buy>("Buy")
        .Method<&Buyable::OnSuccess>("OnSuccess")
        .Method<&Buyable::OnFailed>("OnFailed");
    using UI::BuyableForInventory;
    // Names Buyable as its base, so it has to follow the registration above. It passes no menu
    // path.
    registry.Register<BuyableForInventory, Buyable>("Game.UI.BuyableForInventory")
        .Method<&BuyableForInventory::OnQuantityUpdated>("OnQuantityUpdated")
        .Method<&BuyableForInventory::UpdateUI>("UpdateUI")
        .Method<&BuyableForInventory::Load>("Load");

    // Registered as a type only, with no methods callable by name.
    registry.Register<Stats::StatsManager, Behaviour>("Game.Stats.StatsManager", "Game/Stats/Stats Manager");
}

}  // namespace Game::EconomySystem
