// The whole level flow on a preference store file: select the first level, win it, and find the
// progress again after the engine restarts on the same file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/LevelManagement/Level.h"
#include "Game/LevelManagement/LevelLoaderUI.h"
#include "Game/LevelManagement/LevelSelection.h"
#include "Game/LevelManagement/LevelUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/Game/LevelManagement/LevelsFixture.h"

namespace leveltest {
namespace {

using Game::LevelManagement::LevelSelection;
using platform::PlayerPrefs;
using platform::PrefsStore;

// Provides a preference file in a temporary directory of its own, named after the process and the
// running test so that parallel runs do not share it. It keeps only the path; each opened store
// belongs to the caller. Declared first in the test, it is destroyed last, after the stores have
// closed.
class StoreFile {
public:
    StoreFile()
        : dir_(std::filesystem::temp_directory_path() /
               ("levels-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Leftovers from an earlier process with the same id would otherwise count as saved
        // progress.
        std::filesystem::remove_all(dir_);
    }
    ~StoreFile() {
        // A failed ASSERT leaves the test before its own reset, so the installed store is cleared
        // here as well.
        PlayerPrefs::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // Opens the file and makes it the game's store.
    std::unique_ptr<PrefsStore> Open() {
        platform::PrefsOpenResult opened = PrefsStore::Open((dir_ / "prefs.db").string());
        EXPECT_EQ(opened.status, platform::PrefsOpenStatus::Opened) << opened.message;
        // Only a raw pointer is installed, so the caller must keep the returned store alive while
        // preferences are in use.
        PlayerPrefs::Install(opened.store.get());
        // The store is a member of a local object, which a return does not move implicitly, so the
        // move has to be written out.
        return std::move(opened.store);
    }

private:
    std::filesystem::path dir_;
};

// Walks the whole log and prints the text of each error, which a plain count would not show.
void ExpectNoErrors(platform::testing::TestEngine& test) {
    for (const platform::LogEntry& e : test.log().entries())
        EXPECT_NE(e.level, platform::LogLevel::Error) << e.message;
}

TEST(LevelFlowTest, WinningTheFirstLevelUnlocksTheSecondAndSurvivesARestartOnTheSameStore) {
    StoreFile file;
    {
        // Store, engine and world are destroyed in reverse order, so the store outlives everything
        // that uses it.
        std::unique_ptr<PrefsStore> store = file.Open();
        platform::testing::TestEngine test;
        LevelWorld world(test);
        world.Load(kMenu);
        auto* selection = test.engine().FindObjectOfType<LevelSelection>();
        ASSERT_NE(selection, nullptr);
        selection->levelsUI[0]->OnLevelClicked();
        selection->levelLoaderUI.value->Load();
        // Loading takes several frames; the scene names are compared only after it has settled.
        world.FrameUntilIdle();
        ASSERT_EQ(world.LoadedNames(), (std::vector<std::string>{"Gameplay"}));

        LevelManager* manager = LevelManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->currentLevel.get());
        // The stars are set before the level is finished, and the 3 comes back as the high score
        // after the restart.
        manager->SetStar(3);
        manager->currentLevel->FinishLevel();
        EXPECT_EQ(Game::EconomySystem::EconomyManager::Instance()->coins(), 100);
        ExpectNoErrors(test);
    }
    // Detaches the file between the two runs, so the next check asks a store that never received
    // the progress.
    PlayerPrefs::Install(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("levels.outpost.completed")) << "the built-in store is not the file";
    {
        std::unique_ptr<PrefsStore> store = file.Open();
        platform::testing::TestEngine test;
        LevelWorld world(test);
        // Nothing has been played in this run, so these values come from the file. Winning the
        // first level opens only the next one: the second is unlocked but not completed, and the
        // third stays locked.
        EXPECT_TRUE(world.Outpost().HasCompleted());
        EXPECT_EQ(world.Outpost().HighScore(), 3);
        EXPECT_TRUE(world.Canyon().IsUnlocked());
        EXPECT_FALSE(world.Canyon().HasCompleted());
        EXPECT_FALSE(world.Ridge().IsUnlocked());
        EXPECT_EQ(world.Levels().CurrentLevelIndex(), 0);

        world.Load(kMenu);
        auto* selection = test.engine().FindObjectOfType<LevelSelection>();
        ASSERT_NE(selection, nullptr);
        // The menu has to show the restored state too, with the locked marker off for the second
        // level and the played marker on for the first.
        EXPECT_FALSE(selection->levelsUI[1]->lockedStatus.value->activeSelf());
        EXPECT_TRUE(selection->levelsUI[0]->playedStatus.value->activeSelf());
        selection->levelsUI[1]->OnLevelClicked();
        EXPECT_EQ(world.Levels().CurrentLevelIndex(), 1) << "the unlocked second level can be chosen";
        ExpectNoErrors(test);
    }
}

}  // namespace
}  // namespace leveltest
