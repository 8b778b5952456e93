// The level manager in the gameplay scene: instantiating and starting the current level, recording
// wins, failures, scores, and moving on to the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/DialogueSystem/DialoguePlayer.h"
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "Game/EconomySystem/EconomyManager.h"
#include "Game/LevelManagement/Level.h"
#include "Game/Utility/GameplayUtility.h"
#include "Game/Utility/LevelUtility.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/Game/LevelManagement/LevelsFixture.h"

namespace leveltest {
namespace {

using Game::LevelManagement::Level;
using platform::PlayerPrefs;

// Every key the fixture's level progress can be saved under.
const std::vector<std::string> kProgressKeys = {
    "Current Level Index",      "levels.outpost.unlocked", "levels.outpost.completed", "levels.outpost.score",
    "levels.outpost.highScore", "levels.canyon.unlocked",  "levels.canyon.completed",  "levels.canyon.score",
    "levels.canyon.highScore",  "levels.ridge.unlocked",   "levels.ridge.completed",   "levels.ridge.score",
    "levels.ridge.highScore"};

// Returns the keys that currently exist in PlayerPrefs, whatever their values, in the order of
// kProgressKeys, so a test can compare the whole set of saved entries with one vector. Only listed
// keys are looked up: a new level or saved field has to be added to kProgressKeys, or a stray
// write to it stays invisible here.
std::vector<std::string> StoredProgressKeys() {
    std::vector<std::string> stored;
    for (const std::string& key : kProgressKeys)
        if (PlayerPrefs::HasKey(key)) stored.push_back(key);
    return stored;
}

class LevelManagerTest : public LevelsTest {
protected:
    // Loads the gameplay scene as the only scene and returns its manager. Whatever decides which
    // level is played, such as the saved current index, has to be set before this call, because
    // the level is instantiated during the load.
    LevelManager& LoadGameplay() {
        world.Load(kGameplay);
        LevelManager* manager = LevelManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    std::int32_t Coins() { return Game::EconomySystem::EconomyManager::Instance()->coins(); }
    // Find also visits inactive objects, so a hidden end screen gives false here instead of a null
    // pointer.
    bool EndScreenShown() { return world.Find("End Screen")->activeSelf(); }
};

TEST_F(LevelManagerTest, TheGameplaySceneInstantiatesTheCurrentLevelAndShowsItsObjective) {
    LevelManager& manager = LoadGameplay();
    Level* level = manager.currentLevel.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Outpost(Clone)");
    EXPECT_EQ(level->gameObject().scene(), manager.gameObject().scene()) << "placed in the manager's scene";
    EXPECT_EQ(manager.CurrentLevelData(), &world.Outpost());

    auto* panel = Game::Utility::GameplayUtility::Instance()->objectivePanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the level started at once and showed its objective";
    // Compares addresses: the panel must refer to the very asset that the database returns for
    // this path, not to an equal copy.
    EXPECT_EQ(panel->dialogueTree.get(),
              world.Asset<Game::DialogueSystem::DialogueTreeSO>("assets/Objective.asset.json"));

    std::vector<std::string> order;
    // The listeners are added after the load, so the automatic start has already passed and the
    // vector records just the explicit StartLevel below. The manager announces the start before
    // its level does.
    manager.onLevelStart.AddListener([&] { order.push_back("manager"); });
    level->onLevelStart.AddListener([&] { order.push_back("level"); });
    manager.StartLevel();
    EXPECT_EQ(order, (std::vector<std::string>{"manager", "level"}));
}

TEST_F(LevelManagerTest, TheObjectiveIsShownOnEveryStartWhileItsUtilityLives) {
    LevelManager& manager = LoadGameplay();
    auto* panel = Game::Utility::GameplayUtility::Instance()->objectivePanel.get();
    // Hidden by hand, so that a visible panel afterwards can only come from the second start.
    panel->gameObject().SetActive(false);
    manager.currentLevel->StartLevel();
    EXPECT_TRUE(panel->gameObject().activeSelf());

    panel->gameObject().SetActive(false);
    // Removes only the utility component. The level and the panel stay alive, so the next start
    // still raises its event and shows whether the destroyed listener is skipped.
    platform::DestroyImmediate(
        *manager.currentLevel->gameObject().GetComponent<Game::Utility::LevelUtility>());
    manager.currentLevel->StartLevel();
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "a destroyed utility is no longer called";
}

TEST_F(LevelManagerTest, AUtilityWithoutALevelBesideItReportsIt) {
    ExpectErrors();
    platform::GameObject& lone = CreateObject("Lone");
    // No Step follows before the log is checked, so the error has to be reported while the
    // component is being added.
    lone.AddComponent<Game::Utility::LevelUtility>();
    EXPECT_GT(log().CountContaining(platform::LogLevel::Error, "LevelUtility needs a Level"), 0u);
}

TEST_F(LevelManagerTest, WinningTheFirstLevelCompletesItUnlocksTheNextAndKeepsTheCurrentIndex) {
    LevelManager& manager = LoadGameplay();
    std::vector<std::string> order;
    manager.currentLevel->onLevelFinished.AddListener([&] { order.push_back("level"); });
    manager.onLevelFinished.AddListener([&] {
        // The lock is read at the moment the manager's event fires. This pins the order on a win:
        // the level's own event, then the saving of the unlock, then the manager's event.
        // Listeners of the manager can therefore rely on the next level being unlocked.
        order.push_back(world.Canyon().IsUnlocked() ? "manager after unlocking" : "manager before unlocking");
    });

    manager.currentLevel->FinishLevel();

    EXPECT_EQ(order, (std::vector<std::string>{"level", "manager after unlocking"}));
    EXPECT_TRUE(world.Outpost().HasCompleted());
    EXPECT_TRUE(world.Canyon().IsUnlocked());
    EXPECT_FALSE(world.Ridge().IsUnlocked());
    EXPECT_EQ(world.Levels().CurrentLevelIndex(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Current Level Index")) << "winning does not move the current index";
    EXPECT_TRUE(EndScreenShown());
    EXPECT_EQ(Coins(), 100) << "the end screen grants the completion reward of a won level";

    // The snapshot holds the names of the stored keys, not their values, so the flags are checked
    // again separately after the second win.
    const std::vector<std::string> afterFirstWin = StoredProgressKeys();
    manager.currentLevel->FinishLevel();
    EXPECT_EQ(StoredProgressKeys(), afterFirstWin) << "winning again saves the same flags and nothing else";
    EXPECT_TRUE(world.Outpost().HasCompleted());
    EXPECT_TRUE(world.Canyon().IsUnlocked());
    EXPECT_EQ(world.Outpost().Score(), 0);
}

TEST_F(LevelManagerTest, FailingSavesNothingAndShowsTheFailureReward) {
    LevelManager& manager = LoadGameplay();
    int failed = 0;
    manager.onLevelFailed.AddListener([&] { ++failed; });

    // Goes in through the level, which passes the failure on to the manager. The direct call on
    // the manager further down raises the same event, hence a count of 2.
    manager.currentLevel->LevelFailed();

    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(StoredProgressKeys().empty());
    EXPECT_FALSE(world.Outpost().HasCompleted());
    EXPECT_FALSE(world.Canyon().IsUnlocked());
    EXPECT_TRUE(EndScreenShown());
    // 10 is Outpost's failure reward; a win would have granted 100.
    EXPECT_EQ(Coins(), 10);

    manager.LevelFailed();
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(StoredProgressKeys().empty());
}

TEST_F(LevelManagerTest, ALevelWithoutATemplateIsReportedAndTheLastLevelUnlocksNothingWhenWon) {
    ExpectErrors();
    // Index 2 is Ridge, which is both the last level and the one without a template. It has to be
    // saved before the scene loads, since the manager reads it then.
    world.Levels().SetCurrentLevelIndex(2);
    LevelManager& manager = LoadGameplay();
    EXPECT_FALSE(manager.currentLevel.held());
    EXPECT_GT(log().CountContaining(platform::LogLevel::Error, "Level 'Ridge' has no level template"), 0u);

    int started = 0;
    manager.onLevelStart.AddListener([&] { ++started; });
    // With no level instantiated the start still raises the manager's own event and must not touch
    // the empty currentLevel.
    manager.StartLevel();
    EXPECT_EQ(started, 1);

    // Called on the manager because there is no level object to finish.
    manager.FinishLevel();
    EXPECT_TRUE(world.Ridge().HasCompleted());
    // The index key comes from the SetCurrentLevelIndex call at the top, not from the win. The win
    // itself adds only the completed flag, as no level follows Ridge to be unlocked.
    EXPECT_EQ(StoredProgressKeys(),
              (std::vector<std::string>{"Current Level Index", "levels.ridge.completed"}));
}

TEST_F(LevelManagerTest, SetStarScoresTheCurrentLevel) {
    world.Levels().SetCurrentLevelIndex(1);
    world.Canyon().Unlock(true);
    LevelManager& manager = LoadGameplay();
    // The lower second value shows the difference between the two records: the score follows the
    // last call and becomes 2, while the high score stays at 3.
    manager.SetStar(3);
    manager.SetStar(2);
    EXPECT_EQ(world.Canyon().Score(), 2);
    EXPECT_EQ(world.Canyon().HighScore(), 3);
    EXPECT_EQ(world.Outpost().HighScore(), 0);

    // The index was 1 before, so reading 0 shows that the clamped value was really written and the
    // call was not just ignored.
    manager.SetCurrentLevelIndex(-1);
    EXPECT_EQ(world.Levels().CurrentLevelIndex(), 0) << "saved clamped";
}

TEST_F(LevelManagerTest, ASecondManagerDestroysItselfAndInstantiatesNoLevel) {
    LevelManager& first = LoadGameplay();
    platform::GameObject& extra = CreateObject("Second Manager");
    // Kept inactive until its fields are filled in, so that on activation the second manager has
    // the level list and the start flag and could create a level if nothing stopped it. After
    // activation the reference is not used again, because the component may be gone.
    extra.SetActive(false);
    auto& second = extra.AddComponent<LevelManager>();
    second.levelsData = first.levelsData;
    second.triggerStartOnAwake = true;
    extra.SetActive(true);
    Step();
    std::vector<Level*> levels;
    engine().FindObjectsOfType(levels, true);
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_EQ(LevelManager::Instance(), &first);
}

TEST_F(LevelManagerTest, MovingOnLoadsTheNextLevelUntilThereIsNone) {
    // The menu scene hosts the game's scene manager, which the level loads go through, so the test
    // starts there and not directly in the gameplay scene.
    world.Load(kMenu);
    world.Levels().LoadCurrentLevel();
    world.FrameUntilIdle();
    ASSERT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay"}));

    // The new index is saved within the call, while the scenes arrive over the following frames.
    // That is why the index is checked before FrameUntilIdle and the scene names after it.
    LevelManager::Instance()->LoadNextLevel();
    EXPECT_EQ(world.Levels().CurrentLevelIndex(), 1);
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay", "Canyon"}));
    // Fetched again because the gameplay scene was loaded anew, which leaves the earlier instance
    // behind.
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevelData(), &world.Canyon());
    ASSERT_TRUE(manager->currentLevel.get());

    manager->SetCurrentLevelIndexToNextLevel();
    EXPECT_EQ(world.Levels().CurrentLevelIndex(), 2);
    int none = 0;
    manager->onNoLevelsAvailable.AddListener([&] { ++none; });
    // Index 2 is the last of three levels, so neither call can move on. Together they raise the
    // event once, and no load is started.
    manager->LoadNextLevel();
    manager->SetCurrentLevelIndexToNextLevel();
    EXPECT_EQ(none, 1);
    EXPECT_EQ(world.Levels().CurrentLevelIndex(), 2) << "the last level stays current";
    EXPECT_FALSE(Singletons::sceneManager()->IsLoading());

    // Goes back to Canyon, so the restart must request the gameplay scene and Canyon's own scene
    // again.
    manager->SetCurrentLevelIndex(1);
    manager->RestartLevel();
    EXPECT_TRUE(Singletons::sceneManager()->IsLoading());
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay", "Canyon"}));
    EXPECT_NE(LevelManager::Instance(), nullptr);
}

}  // namespace
}  // namespace leveltest
