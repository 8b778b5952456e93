// Balances: clamped at 0, saturated at the 32-bit limit, read from the store on every access; the
// Singletons shortcuts; the statistics manager's playing time.
#include <limits>
#include <string>
#include <vector>

#include "Game/GamePlayerPrefs.h"
#include "Game/GameState.h"
#include "Game/RewardSystem/RewardData.h"
#include "Game/Singletons.h"
#include "Game/Stats/StatsManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/Game/EconomySystem/EconomyFixture.h"

namespace economytest {
namespace {

using Game::GamePlayerPrefs;
using Game::RewardSystem::RewardData;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

using BalanceOp = void (EconomyManager::*)(std::int32_t);
using BalanceRead = std::int32_t (EconomyManager::*)() const;

// One currency as its store key and three member pointers, so that the same cases can run over
// coins, gems and cash.
struct Balance {
    const char* key;
    BalanceRead read;
    BalanceOp add;
    BalanceOp remove;
};

// The keys must match those MakeEconomy uses. With another key, the test would seed a value the
// manager does not read.
const Balance kBalances[] = {
    {"coins", &EconomyManager::coins, &EconomyManager::AddCoins, &EconomyManager::RemoveCoins},
    {"gems", &EconomyManager::gems, &EconomyManager::AddGems, &EconomyManager::RemoveGems},
    {"cash", &EconomyManager::cash, &EconomyManager::AddCash, &EconomyManager::RemoveCash},
};

TEST_F(EconomyTest, EveryBalanceStaysBetweenZeroAndTheLargestInteger) {
    struct Case {
        std::int32_t start;
        bool add;
        std::int32_t value;
        std::int32_t expected;
    };
    // The kMin rows matter most: negating -2^31 does not fit in 32 bits, so a removal cannot
    // simply add the negated value. 5 - (-2^31) is 2147483653, above kMax, and 5 + (-2^31) is far
    // below 0.
    const Case cases[] = {
        {30, false, 50, 0},      // removing more than the balance leaves 0
        {4, true, -10, 0},       // a negative addition subtracts, down to 0
        {4, true, 6, 10},        //
        {4, false, -6, 10},      // a negative removal adds
        {10, true, kMax, kMax},  // saturates instead of wrapping
        {kMax, true, 1, kMax},   //
        {5, false, kMin, kMax},  // 5 - (-2^31) saturates too
        {5, true, kMin, 0},      //
        {kMax, false, kMax, 0},  //
    };
    EconomyManager& economy = MakeEconomy();
    for (const Balance& balance : kBalances) {
        for (const Case& c : cases) {
            // The start value goes straight into the store. One manager can serve all the cases
            // because it reads its balance from there on every access.
            GamePlayerPrefs::SaveInt(c.start, balance.key);
            (economy.*(c.add ? balance.add : balance.remove))(c.value);
            EXPECT_EQ((economy.*balance.read)(), c.expected)
                << balance.key << ": " << c.start << (c.add ? " + " : " - ") << c.value;
            // The fallback -1 is not among the expected results, so a key that was never written
            // cannot pass.
            EXPECT_EQ(GamePlayerPrefs::LoadInt(balance.key, -1), c.expected) << "saved at once";
        }
    }
}

TEST_F(EconomyTest, BalancesLiveOnlyInTheStore) {
    EconomyManager& economy = MakeEconomy(25, 3, 0);
    EXPECT_EQ(economy.coins(), 25) << "a fresh store reads the authored default";
    // Reading the default must not save it; the key appears only with the first change.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("coins"));

    int notified = 0;
    economy._coins->onValueChanged.Subscribe([&](const Game::PlayerPrefInt&) { ++notified; });
    economy.AddCoins(5);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("coins"), 30);
    EXPECT_EQ(notified, 0) << "the write goes to the persisted value, not through the asset's setter";

    GamePlayerPrefs::SaveInt(7, "coins");
    EXPECT_EQ(economy.coins(), 7) << "a write by any other path is seen at once";
}

TEST_F(EconomyTest, ATextUnderABalanceKeyReadsTheDefaultAndIsReplacedByTheNextChange) {
    EconomyManager& economy = MakeEconomy(40);
    GamePlayerPrefs::SaveString("lots", "coins");
    EXPECT_EQ(economy.coins(), 40);
    // The change starts from the default that was read, 40 + 2, and the text under the key is
    // overwritten with an integer.
    economy.AddCoins(2);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("coins", -1), 42);
}

TEST_F(EconomyTest, RewardsAddCoinsGemsAndCashAndMultiplySaturating) {
    EconomyManager& economy = MakeEconomy(1, 2, 3);
    economy.AddRewards(RewardData(10, 20, 30));
    EXPECT_EQ(economy.coins(), 11);
    EXPECT_EQ(economy.gems(), 22);
    EXPECT_EQ(economy.cash(), 33);

    // Apply is given no manager and finds the current one by itself. The empty reward leaves the
    // balance as it was.
    RewardData::none().Apply();
    EXPECT_EQ(economy.coins(), 11);

    // kMax / 2 + 1 is 1073741824, and twice that is 2147483648, one more than kMax, so the product
    // saturates. Negating kMin gives the same number and the same result. The negative gems show
    // that a product may stay below zero; only balances are clamped there.
    const RewardData doubled = RewardData(5, -7, kMax / 2 + 1).GetMultiplied(2);
    EXPECT_EQ(doubled.coins(), 10);
    EXPECT_EQ(doubled.gems(), -14);
    EXPECT_EQ(doubled.cash(), kMax);
    EXPECT_EQ(RewardData(0, kMin, 1).GetMultiplied(-1).gems(), kMax);
    doubled.Apply();
    // Coins go from 11 to 21, gems from 22 down to 8, and cash cannot rise above kMax.
    EXPECT_EQ(economy.coins(), 21);
    EXPECT_EQ(economy.gems(), 8);
    EXPECT_EQ(economy.cash(), kMax) << "a huge reward saturates the balance";
}

TEST_F(EconomyTest, WithoutAnEconomyManagerRewardsDoNothingButWarn) {
    RewardData(10, 0, 0).Apply();
    EXPECT_EQ(Singletons::economyManager(), nullptr);
    // The two warnings cover both the Apply and the direct lookup; having no manager is reported
    // but is not an error.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log().CountContaining("There is No Instance Available of type: EconomyManager !"), 2u);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("coins"));
}

// None of the three balance assets is set, so there is nowhere to write, and 5 added gems still
// read as 0.
TEST_F(EconomyTest, AManagerWithoutBalanceAssetsReadsZeroAndDropsWrites) {
    auto& economy = CreateObject("Economy").AddComponent<EconomyManager>();
    economy.AddGems(5);
    economy.RemoveCash(5);
    EXPECT_EQ(economy.gems(), 0);
    EXPECT_EQ(economy.cash(), 0);
}

TEST_F(EconomyTest, OfTwoEconomyManagersOneSurvivesAndIsTheShortcut) {
    EconomyManager& first = MakeEconomy();
    GameObject& second = CreateObject("Second Economy");
    second.AddComponent<EconomyManager>();
    // A Ref reads null once its object is destroyed. The plain reference to the second object must
    // not be used after the step, because the newcomer is the one removed.
    const Ref<GameObject> secondRef(second);
    Step();
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_EQ(Singletons::economyManager(), &first);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

TEST_F(EconomyTest, PlayingTimeCountsScaledTimeOnlyWhileTheControlsAreOn) {
    auto& stats = CreateObject("Stats").AddComponent<Game::Stats::StatsManager>();
    EXPECT_EQ(Singletons::statsManager(), &stats);
    EXPECT_FLOAT_EQ(stats.timeSpentPlaying(), 0.0f);

    Step(10);
    EXPECT_FLOAT_EQ(stats.timeSpentPlaying(), 0.0f) << "outside gameplay";
    Game::GameState::isPlaying(true);
    Step(10);
    // Ten steps at normal speed give 0.2 seconds, or 0.02 a step. At scale 0 nothing is added, and
    // at 0.5 ten more steps add 0.1, which makes 0.3. The sums are built from floats, hence the
    // tolerance.
    EXPECT_NEAR(stats.timeSpentPlaying(), 0.2f, 1e-4);
    platform::Time::timeScale(0.0f);
    Step(10);
    EXPECT_NEAR(stats.timeSpentPlaying(), 0.2f, 1e-4) << "paused";
    platform::Time::timeScale(0.5f);
    Step(10);
    EXPECT_NEAR(stats.timeSpentPlaying(), 0.3f, 1e-4);
    // Leaving gameplay stops the count but keeps the time gathered so far.
    Game::GameState::isPlaying(false);
    Step(10);
    EXPECT_NEAR(stats.timeSpentPlaying(), 0.3f, 1e-4);
}

}  // namespace
}  // namespace economytest
