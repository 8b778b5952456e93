// Economy content as authored: a reward with a random amount loads, shows and grants one draw, and a
// negative price is refused with the file and field named.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/GamePlayerPrefs.h"
#include "platform/content/SceneManager.h"
#include "tests/Game/EconomySystem/EconomyFixture.h"

namespace economytest {
namespace {

class EconomyContentTest : public EconomyTest {
protected:
    EconomyContentTest() {
        const char* source = std::getenv("DS_SOURCE_DIR");
        // If the variable is not set, the fixtures are looked for under the working directory, so
        // the tests must then run from the source root.
        const std::filesystem::path base = source ? source : std::filesystem::current_path();
        scenes = &SceneManager::Install(engine(), base / "tests" / "fixtures" / "economy");
        // Load errors are collected as text, so a test can count them and print them when a load
        // fails.
        scenes->database().SetErrorReporter(
            [this](const ContentError& e) { errors.push_back(e.ToString()); });
    }

    // Returns the text of the first visited object with this name; returning false from the
    // callback ends the visit. The name must belong to a loaded object that has a Text. This also
    // hides the base fixture's TextOf, which takes a setter.
    const std::string& TextOf(const char* name) {
        const std::string* found = nullptr;
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g.GetComponent<Text>()->text();
            return found == nullptr;
        });
        return *found;
    }

    SceneManager* scenes = nullptr;
    std::vector<std::string> errors;
};

TEST_F(EconomyContentTest, AnAuthoredRandomRewardShowsAndGrantsOneDraw) {
    // A failed load ends the test here and prints the collected errors, since nothing below would
    // mean anything.
    ASSERT_NE(scenes->LoadScene(2), nullptr) << ::testing::PrintToString(errors);
    Step();
    const std::int32_t coins = Game::GamePlayerPrefs::LoadInt("coins");
    // The balance is 500 before the grant and the draw lies between 10 and 20. The label must show
    // the very amount that was saved: 513 coins means "+13", so a second draw for the display
    // would be caught.
    EXPECT_GE(coins, 500 + 10);
    EXPECT_LE(coins, 500 + 20);
    EXPECT_EQ(TextOf("Coins Reward"), "+" + std::to_string(coins - 500));
    EXPECT_EQ(TextOf("Gems Reward"), "2");
    // With the 2 gems shown on the label granted, 5 means the balance stood at 3 before.
    EXPECT_EQ(Game::GamePlayerPrefs::LoadInt("gems"), 5);
    EXPECT_EQ(Game::GamePlayerPrefs::LoadInt("cash"), 1);
}

TEST_F(EconomyContentTest, ANegativePriceIsRefusedAtLoad) {
    EXPECT_EQ(scenes->database().LoadAsset("assets/NegativePrice.asset.json"), nullptr);
    // Asserted rather than expected, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("assets/NegativePrice.asset.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("_price"), std::string::npos) << errors[0];
    ExpectErrors();
}

TEST_F(EconomyContentTest, EveryTypeIsRegisteredWithItsMenuAndBindableOperations) {
    // One expected registration. An empty menuPath means the type is registered with no menu path,
    // and an empty method list leaves only the type and its menu to check. Methods missing from a
    // list are not reported.
    struct Entry {
        const char* fullName;
        const char* menuPath;
        std::vector<const char*> methods;
    };
    const Entry entries[] = {
        {"Game.EconomySystem.EconomyManager",
         "Game/Economy System/Economy Manager",
         {"AddCoins", "AddGems", "AddCash", "RemoveCoins", "RemoveGems", "RemoveCash"}},
        {"Game.RewardSystem.RewardsUI", "Game/Rewards/Rewards UI", {"UpdateUI"}},
        {"Game.UI.Buyable", "Game/UI/Buyable", {"Buy", "OnSuccess", "OnFailed"}},
        {"Game.UI.BuyableForInventory", "", {"Buy", "OnQuantityUpdated", "UpdateUI", "Load"}},
        {"Game.Stats.StatsManager", "Game/Stats/Stats Manager", {}},
        {"Game.SelectionSystem.SelectableData",
         "Game/Selection System/Selectable",
         {"Unlock", "CanBeUnlocked"}},
        {"Game.Custom.DroneSelectable", "Game/Custom/Drone", {}},
        {"Game.SelectionSystem.Selector",
         "Game/Selection System/Selector",
         {"Show", "ShowNext", "ShowPrevious", "Select", "Refresh", "Buy"}},
        {"Game.SelectionSystem.SelectorUI", "Game/Selection System/Selector UI", {"UpdateUI"}},
        {"Game.Custom.DroneSelectionUI", "", {"UpdateUI"}},
        {"Game.Custom.DroneStatUI", "", {"Fill"}},
        {"Game.SelectionSystem.ValueSelector",
         "Game/Selection System/Value Selector",
         {"Select", "SelectNext", "SelectPrevious"}},
        {"Game.Custom.GameObjectSelector", "Game/Selection System/GameObject Selector", {"Load", "Select"}},
    };
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const Entry& e : entries) {
        const TypeInfo* type = registry.Find(e.fullName);
        // Ends the test at the first unregistered type, as type is dereferenced below. A wrong
        // menu or a missing method only marks a failure, so the remaining entries are still
        // checked.
        ASSERT_NE(type, nullptr) << e.fullName;
        EXPECT_EQ(type->menuPath, e.menuPath) << e.fullName;
        for (const char* method : e.methods)
            EXPECT_TRUE(type->HasMethodNamed(method)) << e.fullName << "." << method;
    }
    // Only a concrete subclass can be put on an object, which is why the purchase tests define
    // their own item.
    EXPECT_TRUE(registry.Find("Game.UI.BuyableForInventory")->isAbstract());
}

}  // namespace
}  // namespace economytest
