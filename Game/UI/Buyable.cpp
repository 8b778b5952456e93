/*
 * Turns a Buy call into one of two outcomes, success or failure, each a virtual step that a
 * subclass can replace without touching the price test.
 */
#include "Game/UI/Buyable.h"

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/Singletons.h"
#include "platform/core/Archive.h"

namespace Game::UI {

void Buyable::Buy() {
    EconomySystem::EconomyManager* economy = Singletons::economyManager();
    if (!economy) return;
    // Each price is read once, so the amounts tested are the amounts removed.
    const std::int32_t coins = coinsCost.value();
    const std::int32_t gems = gemsCost.value();
    // An exact balance is enough: 50 coins and 2 gems cover a price of 50 and 2, while 50 coins
    // and 1 gem fail with no coins taken.
    if (economy->coins() >= coins && economy->gems() >= gems) {
        economy->RemoveCoins(coins);
        economy->RemoveGems(gems);
        OnSuccess();
    } else {
        OnFailed();
    }
}

void Buyable::OnSuccess() {
    onBuy.Invoke();
}

void Buyable::OnFailed() {
    onFailed.Invoke();
}

void Buyable::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onBuy", onBuy);
    archive.Field("onFailed", onFailed);
    archive.Field("coinsCost", coinsCost);
    archive.Field("gemsCost", gemsCost);
}

}  // namespace Game::UI
