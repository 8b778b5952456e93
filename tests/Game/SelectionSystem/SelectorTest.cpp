// Browsing, choosing and buying options: clamping at the ends, what is saved and when, and indexes
// that fall outside the list (an unclamped selector, a saved index the list no longer has).
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Custom/DroneSelectable.h"
#include "Game/GamePlayerPrefs.h"
#include "Game/SelectionSystem/Selector.h"
#include "tests/Game/EconomySystem/EconomyFixture.h"

namespace economytest {
namespace {

using Game::ClampType;
using Game::GamePlayerPrefs;
using Game::Custom::DroneSelectable;
using Game::SelectionSystem::SelectableData;
using Game::SelectionSystem::Selector;

// Spawns a Selector over a few drones and records its events, in the order they arrive, in a
// journal that the tests compare as a whole. A refresh reports the last flag, the first flag, the
// index and then the option's name, and a choice puts "select" before that. Because the selector
// reads its saved index on opening, a test must write preferences and unlock drones before it
// calls MakeSelector. Take() empties the journal, so each comparison covers only what happened
// since the previous one.
class SelectorTest : public EconomyTest {
protected:
    // Three drones priced 0, 100 and 300; only the first is owned from the start.
    SelectorTest() {
        const char* names[] = {"Scout", "Striker", "Titan"};
        const std::int32_t prices[] = {0, 100, 300};
        for (int i = 0; i < 3; ++i) {
            auto& drone = engine().CreateAsset<DroneSelectable>();
            drone._name = names[i];
            drone._price = prices[i];
            // Ownership of the first drone comes from the default value alone, without a
            // preference being written.
            drone._isUnlocked = Game::PlayerPrefBool(std::string("owned ") + names[i], i == 0);
            drones.push_back(&drone);
        }
    }

    // optionCount may be at most 3, because it indexes the drones the constructor made. With 0 the
    // selector has no options at all.
    Selector& MakeSelector(ClampType clampType, bool autoSelect = false, std::size_t optionCount = 3) {
        return Spawn<Selector>("Selector", [&](Selector& s) {
            s.clampType = clampType;
            s.autoSelectCurrentOption = autoSelect;
            s.savedOption = Game::PlayerPrefInt("drone", 0);
            for (std::size_t i = 0; i < optionCount; ++i) s.options.emplace_back(drones[i]);
            // The log outlives the fixture: the engine's teardown disables the selector, which reports.
            auto journal = heard;
            s.onSelect.AddListener([journal](int i) { journal->push_back("select " + std::to_string(i)); });
            s.onSelectionUpdated.AddListener(
                [journal](int i) { journal->push_back("shown " + std::to_string(i)); });
            // The option is used without a null check, so this listener relies on the selector not
            // raising the event when the index has no option.
            s.onSelectableUpdated.AddListener(
                [journal](SelectableData* d) { journal->push_back(d->Name()); });
            s.onFirstOptionReached.AddListener(
                [journal](bool b) { journal->push_back(b ? "first" : "not first"); });
            s.onLastOptionReached.AddListener(
                [journal](bool b) { journal->push_back(b ? "last" : "not last"); });
        });
    }

    // Swaps the contents for an empty vector but keeps the vector object itself, which the
    // listeners share.
    std::vector<std::string> Take() { return std::exchange(*heard, {}); }
    // The fallback of -1 tells "nothing saved" apart from a saved index 0.
    static std::int32_t Saved() { return GamePlayerPrefs::LoadInt("drone", -1); }

    std::vector<DroneSelectable*> drones;
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

using Events = std::vector<std::string>;

TEST_F(SelectorTest, BrowsingAndBuyingWithLoopedClamping) {
    EconomyManager& economy = MakeEconomy(600);
    Selector& selector = MakeSelector(ClampType::Looped);
    // Opening shows the saved option, chooses it again and refreshes: once by Show, once after.
    EXPECT_EQ(Take(), (Events{"not last", "first", "shown 0", "Scout", "select 0", "not last", "first",
                              "shown 0", "Scout"}));

    // The steps go from 0 to 1 and then 2. Each reports a single refresh, with no "select",
    // because the options are only being shown.
    selector.ShowNext();
    selector.ShowNext();
    EXPECT_EQ(Take(), (Events{"not last", "not first", "shown 1", "Striker", "last", "not first", "shown 2",
                              "Titan"}));
    EXPECT_EQ(Saved(), 0) << "browsing saves nothing";
    // Titan is locked, so the call refreshes the display but raises no "select" and leaves the
    // saved index at 0.
    selector.Select();
    EXPECT_EQ(Saved(), 0) << "a locked option is not chosen";
    EXPECT_EQ(Take(), (Events{"last", "not first", "shown 2", "Titan"}));

    // With three options, 2 + 1 wraps to 0, and the step back from 0 wraps to 2, which leaves
    // Titan shown for the purchase below.
    selector.ShowNext();
    EXPECT_EQ(selector.selectedOption, 0) << "looped past the end";
    selector.ShowPrevious();
    EXPECT_EQ(selector.selectedOption, 2) << "looped past the start";
    Take();

    // Titan costs 300 of the 600 coins. One call takes the coins, stores the ownership and makes
    // the option the saved choice.
    selector.Buy();
    EXPECT_TRUE(drones[2]->isUnlocked());
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("owned Titan"));
    EXPECT_EQ(economy.coins(), 300);
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(Take(), (Events{"select 2", "last", "not first", "shown 2", "Titan"}));

    selector.Buy();
    EXPECT_EQ(economy.coins(), 0) << "buying an owned option charges it again, down to exactly 0";
    // The price of 300 is more than the 0 coins left, so nothing happens. The single group of
    // events below comes from the purchase before this one.
    selector.Buy();
    EXPECT_EQ(economy.coins(), 0);
    EXPECT_EQ(Take(), (Events{"select 2", "last", "not first", "shown 2", "Titan"}))
        << "too few coins: silence";
}

TEST_F(SelectorTest, DefaultClampingHoldsTheEndsAndReportsThemAgain) {
    Selector& selector = MakeSelector(ClampType::Default);
    selector.Show(2);
    Take();
    // 2 + 1 is past the end and is held at 2. The refresh is still reported in full although the
    // index has not changed.
    selector.ShowNext();
    EXPECT_EQ(selector.selectedOption, 2);
    EXPECT_EQ(Take(), (Events{"last", "not first", "shown 2", "Titan"}));
    selector.Show(-5);
    EXPECT_EQ(selector.selectedOption, 0);
    EXPECT_EQ(Take(), (Events{"not last", "first", "shown 0", "Scout"}));
}

TEST_F(SelectorTest, DisablingReturnsTheShownOptionToTheSavedOne) {
    Selector& selector = MakeSelector(ClampType::Default);
    selector.Show(2);
    // Titan was only shown, never chosen, so the saved index is still 0 and disabling goes back to
    // it.
    selector.gameObject().SetActive(false);
    EXPECT_EQ(selector.selectedOption, 0);
    EXPECT_EQ(Saved(), 0);
}

TEST_F(SelectorTest, AutoSelectChoosesEveryShownOwnedOption) {
    MakeEconomy(100);
    // Striker is owned and Titan is not, so the two steps below cover both outcomes of
    // auto-selection.
    drones[1]->Unlock(true);
    Selector& selector = MakeSelector(ClampType::Default, /*autoSelect=*/true);
    selector.ShowNext();
    EXPECT_EQ(Saved(), 1);
    selector.ShowNext();
    EXPECT_EQ(Saved(), 1) << "the locked third is shown but not chosen";
    // The selector was showing index 2. It returns to 1, the last option that auto-selection
    // saved.
    selector.gameObject().SetActive(false);
    EXPECT_EQ(selector.selectedOption, 1);
}

TEST_F(SelectorTest, ASavedIndexOutsideTheListIsClampedOrShowsNothing) {
    MakeEconomy(1000);
    // SaveInt takes the value first and the key second. Index 7 with three options is held at 2.
    GamePlayerPrefs::SaveInt(7, "drone");
    // Without this the clamped option would be locked, and opening would not choose it and save 2.
    drones[2]->Unlock(true);
    Selector& clamped = MakeSelector(ClampType::Default);
    EXPECT_EQ(clamped.selectedOption, 2);
    EXPECT_EQ(Saved(), 2) << "the clamped, owned option is chosen again";
    Destroy(clamped.gameObject());
    // The frame lets the destruction finish before the next index is saved and another selector is
    // spawned.
    Step();

    GamePlayerPrefs::SaveInt(-3, "drone");
    Selector& looped = MakeSelector(ClampType::Looped);
    // An index below the start goes to the last option however far below it is; a remainder by 3
    // would turn -3 into 0.
    EXPECT_EQ(looped.selectedOption, 2);
    Destroy(looped.gameObject());
    Step();

    GamePlayerPrefs::SaveString("Titan", "drone");
    Selector& fromText = MakeSelector(ClampType::Default);
    EXPECT_EQ(fromText.selectedOption, 0) << "a text under the key reads the default index";
    Destroy(fromText.gameObject());
    Step();

    GamePlayerPrefs::SaveInt(7, "drone");
    // Discards what the three earlier selectors reported, so the journal below holds only the
    // opening of this one.
    Take();
    Selector& unclamped = MakeSelector(ClampType::None);
    EXPECT_EQ(unclamped.selectedOption, 7);
    // Index 7 is neither end of the list. Both refreshes of the opening report it, but no name and
    // no "select" follow.
    EXPECT_EQ(Take(), (Events{"not last", "not first", "shown 7", "not last", "not first", "shown 7"}))
        << "no option to show, none chosen";
    // With no option at index 7 there is nothing to buy or choose, so the saved 7 stays as it was.
    unclamped.Buy();
    unclamped.Select();
    EXPECT_EQ(Saved(), 7);
    // Any index is accepted when nothing clamps it, so the steps themselves must stop at the
    // limits of the integer type, where adding or subtracting 1 would overflow.
    unclamped.Show(std::numeric_limits<std::int32_t>::max());
    unclamped.ShowNext();
    EXPECT_EQ(unclamped.selectedOption, std::numeric_limits<std::int32_t>::max()) << "no wrap-around";
    unclamped.Show(std::numeric_limits<std::int32_t>::min());
    unclamped.ShowPrevious();
    EXPECT_EQ(unclamped.selectedOption, std::numeric_limits<std::int32_t>::min());
}

TEST_F(SelectorTest, AnEmptyListShowsNothingAndNeverBuys) {
    MakeEconomy(1000);
    for (ClampType type : {ClampType::None, ClampType::Default, ClampType::Looped}) {
        // Auto-selection is on, so opening and each step would choose an option if there were one.
        Selector& selector = MakeSelector(type, true, 0);
        selector.ShowNext();
        selector.ShowPrevious();
        selector.Buy();
        selector.Select();
        Destroy(selector.gameObject());
        Step();
    }
    // A purchase would have written the coins and a choice would have written the index. Neither
    // key exists, so not even the default index 0 was saved.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(GamePlayerPrefs::HasKey("drone"));
}

}  // namespace
}  // namespace economytest
