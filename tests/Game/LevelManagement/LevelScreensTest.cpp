// The level selection screen, its detail panel and the level end screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Custom/PlayerDrone.h"
#include "Game/EconomySystem/EconomyManager.h"
#include "Game/LevelManagement/DroneLevelFinishUI.h"
#include "Game/LevelManagement/LevelLoaderUI.h"
#include "Game/LevelManagement/LevelSelection.h"
#include "Game/LevelManagement/LevelUI.h"
#include "Game/UI/TextSetter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/Game/LevelManagement/LevelsFixture.h"

namespace leveltest {
namespace {

using Game::LevelManagement::LevelLoaderUI;
using Game::LevelManagement::LevelSelection;
using Game::LevelManagement::LevelUI;
using platform::PlayerPrefs;

class LevelScreensTest : public LevelsTest {
protected:
    // Loads the menu and records selections from then on. The listener is added after the load, so
    // the initial selection of the current level does not appear in selected. Saved progress has
    // to be set before this call for the entries to show it from the start.
    LevelSelection& LoadMenu() {
        world.Load(kMenu);
        auto* selection = engine().FindObjectOfType<LevelSelection>();
        EXPECT_NE(selection, nullptr);
        selection->onLevelSelected.AddListener([this](int index) { selected.push_back(index); });
        return *selection;
    }
    LevelUI& Entry(LevelSelection& selection, int i) {
        return *selection.levelsUI[static_cast<std::size_t>(i)].get();
    }
    // Reads the text as displayed, which counts from 1: the entry at position 0 shows "1".
    static std::string Number(LevelUI& entry) { return entry.levelNoText.value->text()->text(); }
    static bool Mark(const Game::OptionalGameObject& mark) { return mark.value->activeSelf(); }
    // Takes the first loaded object with this name, active or not, so the text can also be read
    // while its panel is hidden.
    std::string Label(std::string_view object) {
        return world.Find(object)->GetComponent<Game::UI::TextSetter>()->text()->text();
    }
    LevelLoaderUI& Panel(LevelSelection& selection) { return *selection.levelLoaderUI.value.get(); }

    std::vector<int> selected;
};

TEST_F(LevelScreensTest, EntriesShowTheirNumberLockAndCompletionAndTheCurrentLevelIsSelected) {
    // Saved before the menu loads, because the entries are not asked to refresh afterwards.
    world.Outpost().Complete(true);
    LevelSelection& selection = LoadMenu();
    EXPECT_EQ(Number(Entry(selection, 0)), "1");
    EXPECT_EQ(Number(Entry(selection, 2)), "3");
    EXPECT_FALSE(Mark(Entry(selection, 0).lockedStatus));
    EXPECT_TRUE(Mark(Entry(selection, 1).lockedStatus));
    EXPECT_TRUE(Mark(Entry(selection, 0).playedStatus));
    EXPECT_FALSE(Mark(Entry(selection, 1).playedStatus));
    // Nothing was clicked: the selection comes from the current level index, which is 0 in an
    // empty store.
    EXPECT_EQ(selection.selectedLevelUI(), &Entry(selection, 0));
    EXPECT_TRUE(Mark(Entry(selection, 0).selectedStatus));
    EXPECT_FALSE(Mark(Entry(selection, 1).selectedStatus));
    EXPECT_EQ(Entry(selection, 1).levelSelection.get(), &selection);
}

TEST_F(LevelScreensTest, ALockedLevelIsRefusedSilently) {
    LevelSelection& selection = LoadMenu();
    // Canyon is locked in a fresh store. The refusal must come before anything is changed, so the
    // event, the saved index, the panel and the selection mark are each checked.
    Entry(selection, 1).OnLevelClicked();
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Current Level Index"));
    EXPECT_FALSE(Panel(selection).gameObject().activeSelf());
    EXPECT_EQ(selection.selectedLevelUI(), &Entry(selection, 0));
}

TEST_F(LevelScreensTest, SelectingAnUnlockedLevelSavesItMovesTheMarkAndOpensTheDetailPanel) {
    // Unlocks Canyon in advance, otherwise the click would be refused.
    world.Canyon().Unlock(true);
    LevelSelection& selection = LoadMenu();
    Entry(selection, 1).OnLevelClicked();

    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_EQ(selection.currentLevelIndex(), 1);
    EXPECT_EQ(selection.selectedLevelUI(), &Entry(selection, 1));
    EXPECT_FALSE(Entry(selection, 0).isSelected);
    EXPECT_FALSE(Mark(Entry(selection, 0).selectedStatus));
    EXPECT_TRUE(Mark(Entry(selection, 1).selectedStatus));
    LevelLoaderUI& panel = Panel(selection);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.levelDataIndex, 1);
    EXPECT_EQ(Label("Name"), "Canyon");
    EXPECT_EQ(Label("Description"), "Escort the convoy through the canyon.");
    EXPECT_EQ(Label("Coins"), "200");
    EXPECT_EQ(Label("Gems"), "4");
    EXPECT_FALSE(Singletons::sceneManager()->IsLoading()) << "the panel's button loads, not the selection";

    // Closed by hand, so that the second click has to open it again even though the selected level
    // does not change.
    panel.gameObject().SetActive(false);
    Entry(selection, 1).OnLevelClicked();
    EXPECT_EQ(selected, (std::vector<int>{1, 1})) << "selecting the current level again is a selection";
    EXPECT_TRUE(panel.gameObject().activeSelf());

    // Only this call starts the load. Canyon has its own scene, so two scenes are expected.
    panel.Load();
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay", "Canyon"}));
}

TEST_F(LevelScreensTest, WithoutADetailPanelASelectionLoadsAtOnce) {
    LevelSelection& selection = LoadMenu();
    // Switches off the optional reference while the panel object itself stays in the scene. The
    // selection has to respect the flag and not just test whether a panel exists.
    selection.levelLoaderUI.enabled = false;
    Entry(selection, 0).OnLevelClicked();
    EXPECT_EQ(selected, (std::vector<int>{0}));
    EXPECT_TRUE(Singletons::sceneManager()->IsLoading());
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay"}));
}

TEST_F(LevelScreensTest, AnEntryStandingForAnIndexPastTheListIsRefusedWithAnError) {
    ExpectErrors();
    // Ridge is unlocked first, so its lock cannot be what stops the click.
    world.Ridge().Unlock(true);
    LevelSelection& selection = LoadMenu();
    // Makes the third entry point at index 5, while the list ends at 2. The click must neither
    // raise the event nor save the index.
    Entry(selection, 2).m_levelDataIndex = 5;
    Entry(selection, 2).OnLevelClicked();
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Current Level Index"));
    EXPECT_GT(log().CountContaining(platform::LogLevel::Error, "outside the 3 levels"), 0u);
}

TEST_F(LevelScreensTest, AStaleCurrentIndexSelectsTheEntryOfTheLevelThatWouldBePlayed) {
    // Index 9 lies past the three levels, so the last entry is marked, matching the level that
    // would be played. The stored number is left alone and still reads 9.
    PlayerPrefs::SetInt("Current Level Index", 9);
    LevelSelection& selection = LoadMenu();
    EXPECT_EQ(selection.selectedLevelUI(), &Entry(selection, 2));
    EXPECT_EQ(selection.currentLevelIndex(), 9);
}

TEST_F(LevelScreensTest, ThePanelRefusesAnIndexWithoutALevelAndAnEndScreenWithoutAManagerGrantsNothing) {
    ExpectErrors();
    LevelSelection& selection = LoadMenu();
    LevelLoaderUI& panel = Panel(selection);
    // Index 3 is the first one past the end, which catches a bounds check that is off by one.
    panel.Show(&selection, 3);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_GT(log().CountContaining(platform::LogLevel::Error, "no level at index 3"), 0u);

    platform::GameObject& screen = CreateObject("Stray End Screen");
    // Only the menu is loaded, so there is no LevelManager to ask for the level. The checks follow
    // without a Step, so the screen has to notice this while it is being added, warn and leave
    // levelData empty.
    auto& finish = screen.AddComponent<Game::LevelManagement::LevelFinishUI>();
    EXPECT_FALSE(finish.levelData.held());
    EXPECT_GT(log().CountContaining(platform::LogLevel::Warning, "LevelManager"), 0u);
}

// Runs against the end screen of the gameplay scene with Outpost as the current level. Its rewards
// are 100 coins when completed and 10 when failed, and the expected balances below are built from
// these.
class EndScreenTest : public LevelsTest {
protected:
    void SetUp() override {
        world.Load(kGameplay);
        endScreen = world.Find("End Screen");
        ASSERT_NE(endScreen, nullptr);
    }
    std::int32_t Coins() { return Game::EconomySystem::EconomyManager::Instance()->coins(); }
    // Opening is a change from inactive to active. Switching the screen off first guarantees that
    // change even when it is already showing, which a second opening in the same test needs.
    void Open() {
        endScreen->SetActive(false);
        endScreen->SetActive(true);
    }
    std::string Label(std::string_view object) {
        return world.Find(object)->GetComponent<Game::UI::TextSetter>()->text()->text();
    }

    platform::GameObject* endScreen = nullptr;
};

// Outpost has not been completed, so each opening grants the failure reward: 10 coins, then 20 in
// total.
TEST_F(EndScreenTest, EveryOpeningShowsAndGrantsTheRewardAgain) {
    Open();
    EXPECT_EQ(Label("Coins"), "10");
    EXPECT_EQ(Coins(), 10);
    Open();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(endScreen->GetComponent<Game::LevelManagement::LevelFinishUI>()->levelData.get(),
              &world.Outpost());
}

TEST_F(EndScreenTest, LosingALevelWonBeforeGrantsItsCompletionReward) {
    // The screen chooses the reward by the saved completed flag and not by how this round ended.
    // With the flag set, a loss shows and grants 100 coins instead of 10.
    world.Outpost().Complete(true);
    LevelManager::Instance()->currentLevel->LevelFailed();
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_EQ(Label("Coins"), "100");
    EXPECT_EQ(Label("Gems"), "2");
    EXPECT_EQ(Coins(), 100);
}

TEST_F(EndScreenTest, TheDroneEndScreenShowsKillCountersAsWholeNumbers) {
    platform::GameObject& droneObject = CreateObject("Drone");
    auto& drone = droneObject.AddComponent<Game::Custom::PlayerDrone>();
    // The drone and its kills must exist before Open, because the counters are read when the
    // screen opens. Twelve kills must read "12", without decimals.
    for (int i = 0; i < 12; ++i) drone.EnemyKilled(Game::Custom::SquadUnitType::Men);
    Open();
    EXPECT_EQ(Label("Men Killed"), "12");
}

}  // namespace
}  // namespace leveltest
