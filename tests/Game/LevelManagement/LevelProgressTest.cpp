// Level assets and the level list: saved progress, scores, the current index and what a load asks for.
#include <gtest/gtest.h>

#include <vector>

#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/Game/LevelManagement/LevelsFixture.h"

namespace leveltest {
namespace {

using platform::PlayerPrefs;

// With an empty store the values come from the level assets, for example Outpost being unlocked
// and Canyon locked. The size check stands last so that it covers the reads before it.
TEST_F(LevelsTest, AFreshInstallationUsesTheAuthoredDefaultsAndTheFixedCurrentIndexKey) {
    LevelsData& levels = world.Levels();
    ASSERT_EQ(levels.levelCount(), 3);
    EXPECT_EQ(levels.currentLevelIndex.key(), "Current Level Index");
    EXPECT_EQ(levels.CurrentLevelIndex(), 0);
    EXPECT_EQ(levels.CurrentLevel(), &world.Outpost());
    EXPECT_TRUE(world.Outpost().IsUnlocked());
    EXPECT_FALSE(world.Canyon().IsUnlocked());
    EXPECT_FALSE(world.Outpost().HasCompleted());
    EXPECT_EQ(world.Outpost().Score(), 0);
    EXPECT_EQ(world.Outpost().HighScore(), 0);
    EXPECT_EQ(world.Outpost().LevelName(), "Outpost");
    EXPECT_EQ(world.Outpost().completeReward().coins(), 100);
    EXPECT_EQ(world.Outpost().failedReward().coins(), 10);
    EXPECT_EQ(PlayerPrefs::Current().size(), 0u) << "reading progress writes nothing";
}

// Writes to PlayerPrefs behind the level's back and reads through the level, then does the reverse
// with Unlock. A value cached in the LevelData object would fail the first half.
TEST_F(LevelsTest, SavedValuesAreReadFromTheStoreOnEveryAccess) {
    LevelData& outpost = world.Outpost();
    PlayerPrefs::SetInt("levels.outpost.completed", 1);
    PlayerPrefs::SetInt("levels.outpost.highScore", 40);
    EXPECT_TRUE(outpost.HasCompleted());
    EXPECT_EQ(outpost.HighScore(), 40);
    outpost.Unlock(false);
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("levels.outpost.unlocked", -1), 0);
    outpost.Complete(false);
    EXPECT_FALSE(outpost.HasCompleted());
}

TEST_F(LevelsTest, SetScoreKeepsTheLastScoreAndRaisesTheHighScoreOnlyWhenGreater) {
    struct Case {
        int highBefore;
        int score;
        int highAfter;
    };
    // The cases share one store, so each begins by setting the high score, which SetHighScore
    // overwrites without comparing. With {50, 30, 50} the score becomes 30 and the high score
    // stays 50; with {50, 70, 70} both end at 70. A negative score is stored as it is: -5 becomes
    // the last score, but the high score remains 0.
    for (const Case c : std::vector<Case>{{50, 30, 50}, {50, 50, 50}, {50, 70, 70}, {0, -5, 0}}) {
        LevelData& outpost = world.Outpost();
        outpost.SetHighScore(c.highBefore);
        outpost.SetScore(c.score);
        EXPECT_EQ(outpost.Score(), c.score) << c.highBefore << " then " << c.score;
        EXPECT_EQ(outpost.HighScore(), c.highAfter) << c.highBefore << " then " << c.score;
    }
    world.Outpost().SetHighScore(10);
    EXPECT_EQ(world.Outpost().HighScore(), 10) << "SetHighScore may lower the high score";
    EXPECT_EQ(world.Canyon().HighScore(), 0) << "each level keeps its own keys";
}

TEST_F(LevelsTest, SetCurrentLevelIndexClampsIntoTheList) {
    struct Case {
        int index;
        int saved;
    };
    // Three levels give a valid range of 0 to 2, so -3 is saved as 0 and both 3 and 99 are saved
    // as 2.
    for (const Case c : std::vector<Case>{{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}}) {
        world.Levels().SetCurrentLevelIndex(c.index);
        EXPECT_EQ(PlayerPrefs::GetInt("Current Level Index", -1), c.saved) << c.index;
    }
}

TEST_F(LevelsTest, AStaleSavedIndexPlaysTheNearestLevelAndKeepsTheStoredValue) {
    LevelsData& levels = world.Levels();
    // Written directly to the store, since SetCurrentLevelIndex would clamp it. The clamping then
    // happens only when the level is looked up: 7 gives Ridge at index 2 and -4 gives Outpost at
    // index 0, while CurrentLevelIndex still reports the raw number.
    PlayerPrefs::SetInt("Current Level Index", 7);
    EXPECT_EQ(levels.CurrentLevelIndex(), 7) << "reads use the stored value";
    EXPECT_EQ(levels.CurrentLevel(), &world.Ridge());
    EXPECT_EQ(PlayerPrefs::GetInt("Current Level Index", -1), 7) << "a read never rewrites the index";
    EXPECT_TRUE(log().CountContaining(platform::LogLevel::Warning, "saved current level index 7") > 0);

    PlayerPrefs::SetInt("Current Level Index", -4);
    EXPECT_EQ(levels.CurrentLevel(), &world.Outpost());
}

TEST_F(LevelsTest, AnEmptyListHasNoCurrentLevelAndSavesNoIndex) {
    ExpectErrors();
    auto& empty = engine().CreateAsset<LevelsData>();
    // A value other than 0 is stored first, so that the SetCurrentLevelIndex(0) below would be
    // noticed if it wrote anything.
    PlayerPrefs::SetInt("Current Level Index", 1);
    EXPECT_EQ(empty.CurrentLevel(), nullptr);
    empty.SetCurrentLevelIndex(0);
    EXPECT_EQ(PlayerPrefs::GetInt("Current Level Index", -1), 1) << "nothing saved";
    EXPECT_EQ(empty.GetLastUnlockedLevel(), nullptr);
    empty.LoadCurrentLevel();
    EXPECT_TRUE(log().CountContaining(platform::LogLevel::Error, "has no levels") > 0);
}

TEST_F(LevelsTest, TheLastUnlockedLevelIsFoundFromTheEnd) {
    LevelsData& levels = world.Levels();
    EXPECT_EQ(levels.GetLastUnlockedLevel(), &world.Outpost());
    // Canyon is still locked at this point, so the search has to start at the end and cannot stop
    // at the first gap after Outpost.
    world.Ridge().Unlock(true);
    EXPECT_EQ(levels.GetLastUnlockedLevel(), &world.Ridge());
    // A saved false overrides the authored default that unlocks Outpost, which leaves no unlocked
    // level and a null result.
    world.Outpost().Unlock(false);
    world.Ridge().Unlock(false);
    EXPECT_EQ(levels.GetLastUnlockedLevel(), nullptr);
}

TEST_F(LevelsTest, LoadingALevelAsksForTheGameplaySceneAndTheLevelsOwnSceneWhenItHasOne) {
    world.Load(kMenu);
    // Taken once and used after the menu scene has been replaced, so the scene manager must
    // outlive the scene it came from.
    auto* manager = Singletons::sceneManager();
    ASSERT_NE(manager, nullptr);
    LevelsData& levels = world.Levels();

    levels.LoadCurrentLevel();
    // The request list is filled within the call, before a frame has run, so it can be inspected
    // here without waiting.
    ASSERT_EQ(manager->scenesToLoad.size(), 1u);
    EXPECT_EQ(manager->scenesToLoad[0]->buildIndex(), kGameplay);
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay"}));

    levels.SetCurrentLevelIndex(1);
    levels.LoadCurrentLevel();
    // Two entries and not three: the finished request is no longer in the list. The gameplay scene
    // comes first and the level's own scene second.
    ASSERT_EQ(manager->scenesToLoad.size(), 2u);
    EXPECT_EQ(manager->scenesToLoad[0]->buildIndex(), kGameplay);
    EXPECT_EQ(manager->scenesToLoad[1]->buildIndex(), kCanyon);
    world.FrameUntilIdle();
    EXPECT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay", "Canyon"}));
}

}  // namespace
}  // namespace leveltest
