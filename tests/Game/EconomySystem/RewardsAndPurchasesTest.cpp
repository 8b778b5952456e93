// Reward screens and purchases: what is shown is what is granted, a purchase is all or nothing and a
// failed one saves nothing, and inventory purchases count their quantity.
#include <limits>
#include <string>
#include <vector>

#include "Game/GamePlayerPrefs.h"
#include "Game/RandomConstantValue.h"
#include "Game/RewardSystem/RewardsUI.h"
#include "Game/UI/Buyable.h"
#include "Game/UI/BuyableForInventory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/Game/EconomySystem/EconomyFixture.h"

namespace economytest {

// The one concrete inventory item of these tests.
class TestInventoryItem : public Game::UI::BuyableForInventory {};

namespace {

using Game::GamePlayerPrefs;
using Game::MultiOptionInt;
using Game::RewardSystem::RewardData;
using Game::RewardSystem::RewardsUI;
using Game::UI::Buyable;
using Game::UI::TextSetter;

class RewardsTest : public EconomyTest {
protected:
    // The labels are made first, because activating the screen at the end of Spawn already shows
    // the reward and, with applyReward, grants it. A test that expects a grant must therefore
    // create its economy before calling this.
    RewardsUI& MakeRewardsUI(bool applyReward, const RewardData& reward, bool withGems = true) {
        coinsLabel = &MakeLabel("Coins", "+");
        gemsLabel = withGems ? &MakeLabel("Gems") : nullptr;
        cashLabel = &MakeLabel("Cash");
        return Spawn<RewardsUI>("Rewards", [&](RewardsUI& ui) {
            ui.applyReward = applyReward;
            ui.SetReward(reward);
            ui.rewardUI.coinsReward = Ref<TextSetter>(coinsLabel);
            // Holds nothing when withGems is false, which is how a test gets a screen with a gap
            // in the middle.
            ui.rewardUI.gemsReward = Ref<TextSetter>(gemsLabel);
            ui.rewardUI.cashReward = Ref<TextSetter>(cashLabel);
        });
    }

    TextSetter* coinsLabel = nullptr;
    TextSetter* gemsLabel = nullptr;
    TextSetter* cashLabel = nullptr;
};

TEST_F(RewardsTest, ARandomAmountIsShownAndGrantedAsTheSameNumberOnEveryEnabling) {
    EconomyManager& economy = MakeEconomy();
    const RewardData reward(MultiOptionInt(Game::RandomIntBetweenTwoConstants(10, 20)), MultiOptionInt(2),
                            MultiOptionInt(1));
    RewardsUI& ui = MakeRewardsUI(true, reward);
    // The balance started at 0, so it now equals the amount drawn.
    const std::int32_t drawn = economy.coins();
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 20);
    EXPECT_EQ(TextOf(*coinsLabel), "+" + std::to_string(drawn));
    EXPECT_EQ(TextOf(*gemsLabel), "2");
    EXPECT_EQ(TextOf(*cashLabel), "1");
    // The screen was given the reward through SetReward, and this is the test's own object, yet
    // both report the same number.
    EXPECT_EQ(reward.coins(), drawn) << "copies share the draw";

    ui.gameObject().SetActive(false);
    ui.gameObject().SetActive(true);
    // A draw of 13 must give 26 here. Drawing afresh on each enabling would usually give another
    // sum.
    EXPECT_EQ(economy.coins(), 2 * drawn) << "every enabling grants again, the same number";
    EXPECT_EQ(economy.gems(), 4);
    EXPECT_EQ(economy.cash(), 2);
}

TEST_F(RewardsTest, WithoutApplyRewardTheScreenOnlyShows) {
    EconomyManager& economy = MakeEconomy();
    RewardsUI& ui = MakeRewardsUI(false, RewardData(5, 6, 7));
    EXPECT_EQ(TextOf(*coinsLabel), "+5");
    EXPECT_EQ(economy.coins(), 0);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("coins"));

    // Only the stored reward is replaced; the labels keep the old numbers until UpdateUI is called
    // or the screen is enabled again.
    ui.SetReward(RewardData(8, 8, 8));
    EXPECT_EQ(TextOf(*coinsLabel), "+5") << "SetReward neither shows nor grants";
    ui.UpdateUI();
    EXPECT_EQ(TextOf(*cashLabel), "8");
}

// The labels are written in the order coins, gems, cash. With the gems setter missing, coins are
// already shown and cash is not reached.
TEST_F(RewardsTest, AMissingSetterStopsTheDisplayThere) {
    MakeEconomy();
    MakeRewardsUI(false, RewardData(5, 6, 7), /*withGems=*/false);
    EXPECT_EQ(TextOf(*coinsLabel), "+5");
    EXPECT_EQ(TextOf(*cashLabel), "") << "the setters after the missing one are not written";
}

TEST_F(RewardsTest, ANegativeRewardTakesDownToZero) {
    EconomyManager& economy = MakeEconomy(3, 3, 3);
    MakeRewardsUI(true, RewardData(-10, -1, 0));
    // 3 - 10 is clamped to 0, while 3 - 1 leaves 2 as usual: each currency is clamped on its own.
    EXPECT_EQ(economy.coins(), 0);
    EXPECT_EQ(economy.gems(), 2);
    EXPECT_EQ(economy.cash(), 3);
}

class PurchaseTest : public EconomyTest {
protected:
    // The listeners record the outcome in events, so a test sees both which result was reported
    // and how often.
    template <class T = Buyable>
    T& MakeBuyable(std::int32_t coinsCost, std::int32_t gemsCost) {
        return Spawn<T>("Buy", [&](T& b) {
            b.coinsCost = Game::IntReference(coinsCost);
            b.gemsCost = Game::IntReference(gemsCost);
            b.onBuy.AddListener([this] { events.push_back("buy"); });
            b.onFailed.AddListener([this] { events.push_back("failed"); });
        });
    }
    std::vector<std::string> events;
};

TEST_F(PurchaseTest, ExactlyEnoughOfBothPricesPaysBoth) {
    EconomyManager& economy = MakeEconomy(100, 2);
    MakeBuyable(100, 2).Buy();
    EXPECT_EQ(events, (std::vector<std::string>{"buy"}));
    EXPECT_EQ(economy.coins(), 0);
    EXPECT_EQ(economy.gems(), 0);
    // A saved 0 and a missing key would look alike with the usual default; the fallback -1 tells
    // them apart.
    EXPECT_EQ(GamePlayerPrefs::LoadInt("coins", -1), 0);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("gems", -1), 0);
}

TEST_F(PurchaseTest, ShortOfEitherPriceTakesAndSavesNothing) {
    struct Case {
        std::int32_t coins, gems;
    };
    // The first case has the coins but is one gem short, the second has the gems but is one coin
    // short, and the third has neither. Taking the coins before checking the gems would show up in
    // the first.
    for (const Case c : {Case{100, 1}, Case{99, 2}, Case{0, 0}}) {
        // An empty store makes each round read the defaults given to MakeEconomy, and lets the
        // HasKey checks below prove that this round wrote nothing.
        GamePlayerPrefs::DeleteSaveData();
        events.clear();
        EconomyManager& economy = MakeEconomy(c.coins, c.gems);
        Buyable& buyable = MakeBuyable(100, 2);
        buyable.Buy();
        EXPECT_EQ(events, (std::vector<std::string>{"failed"})) << c.coins << " coins, " << c.gems << " gems";
        EXPECT_EQ(economy.coins(), c.coins);
        EXPECT_EQ(economy.gems(), c.gems);
        EXPECT_FALSE(GamePlayerPrefs::HasKey("coins")) << "nothing is written";
        EXPECT_FALSE(GamePlayerPrefs::HasKey("gems"));
        // The old manager has to be gone before the next round creates one; of two managers the
        // newer would be removed. The step lets the destruction finish.
        Destroy(economy.gameObject());
        Destroy(buyable.gameObject());
        Step();
    }
}

TEST_F(PurchaseTest, WithoutAnEconomyManagerBuyDoesNothing) {
    // Even a free item cannot be bought without a manager. Neither event is raised, so a listener
    // on onFailed does not hear of it.
    MakeBuyable(0, 0).Buy();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log().CountContaining("There is No Instance Available of type: EconomyManager !"), 1u);
}

TEST_F(PurchaseTest, AnInventoryPurchaseCountsItsQuantityAndShowsItsPrices) {
    EconomyManager& economy = MakeEconomy(250, 5);
    auto& quantityLabel = CreateObject("Quantity").AddComponent<Text>();
    auto& coinsLabel = CreateObject("Coins").AddComponent<Text>();
    auto& gemsLabel = CreateObject("Gems").AddComponent<Text>();
    auto& item = Spawn<TestInventoryItem>("Item", [&](TestInventoryItem& b) {
        b.coinsCost = Game::IntReference(100);
        b.gemsCost = Game::IntReference(1);
        b.quantityText = Ref<Text>(quantityLabel);
        // Despite its name, starsCostText is the label that shows the gems price.
        b.coinsCostText = Ref<Text>(coinsLabel);
        b.starsCostText = Ref<Text>(gemsLabel);
        b.onBuy.AddListener([this] { events.push_back("buy"); });
        b.onFailed.AddListener([this] { events.push_back("failed"); });
    });
    EXPECT_EQ(quantityLabel.text(), "0") << "shown when enabled";
    EXPECT_EQ(coinsLabel.text(), "100");
    EXPECT_EQ(gemsLabel.text(), "1");

    // 250 coins pay for two items at 100 each, leaving 50 coins and 3 of the 5 gems. The third
    // attempt is short of coins, so it fails and changes neither the quantity nor the balances.
    item.Buy();
    item.Buy();
    item.Buy();
    EXPECT_EQ(item.quantity, 2);
    EXPECT_EQ(quantityLabel.text(), "2");
    EXPECT_EQ(economy.coins(), 50);
    EXPECT_EQ(economy.gems(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"failed"})) << "success invokes no onBuy";
    // Buying changes the quantity in memory only; storing it takes a separate call to Save.
    EXPECT_EQ(platform::PlayerPrefs::Current().size(), 2u) << "only the two balances were saved";
}

TEST_F(PurchaseTest, InventoryQuantitiesLoadOnlyStoredIntegers) {
    MakeEconomy();
    auto& quantityLabel = CreateObject("Quantity").AddComponent<Text>();
    auto& item = Spawn<TestInventoryItem>("Item", [&](TestInventoryItem& b) {
        b.quantityText = Ref<Text>(quantityLabel);
        b.quantity = 4;
    });
    // Nothing is stored under this key yet, so the configured 4 must survive instead of dropping
    // to 0.
    item.Load("shields");
    EXPECT_EQ(item.quantity, 4) << "a missing key keeps the quantity";
    item.Save("shields", 9);
    item.Load("shields");
    EXPECT_EQ(item.quantity, 9);
    EXPECT_EQ(quantityLabel.text(), "9");

    // The text replaces the stored 9, so the 9 that remains is the one the item already held.
    GamePlayerPrefs::SaveString("many", "shields");
    item.Load("shields");
    EXPECT_EQ(item.quantity, 9) << "a text under the key is not a quantity";

    // OnSuccess is called directly to reach the counting step without paying. At the largest
    // integer the quantity stays put instead of wrapping to a negative number.
    item.quantity = std::numeric_limits<std::int32_t>::max();
    item.OnSuccess();
    EXPECT_EQ(item.quantity, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace economytest
