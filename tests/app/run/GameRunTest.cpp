// The game played in-process on the real content, the way `dronestrike` plays it headless: the
// autopilot at the controls, a saved game in a file of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory for its saved game and recordings, so no test starts
// from another's progress. Runs within one test share it, which is how the restart test finds its
// save again.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` replaces the six X characters in place, so this has to be a writable string,
        // and it names a real directory only after the call.
        std::string pattern = (fs::temp_directory_path() / "dronestrike-gamerun-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed cleanup can't fail the test.
        fs::remove_all(dir_, ec);
    }

    // The common base for the runs: every call returns the same save path, so a second run
    // continues from the first unless the test changes that path.
    PlayOptions Options() const {
        const char* source = std::getenv("DS_SOURCE_DIR");
        PlayOptions play;
        // Without the environment variable the content is found from this source file, three
        // directories up from `tests/app/run`.
        play.contentDir = source ? std::string(source) + "/content"
                                 : (fs::path(__FILE__).parent_path() / "../../../content").string();
        play.display = PlayOptions::Display::Headless;
        play.quiet = true;
        play.prefsPath = (dir_ / "prefs.db").string();
        return play;
    }
    std::string File(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(GameRunTest, ARecordedMissionReplaysToTheSameState) {
    PlayOptions record = Options();
    record.sceneIndex = 3;
    record.seed = 3;
    record.recordFile = File("mission.json");
    const RunReport played = RunGame(record);
    ASSERT_EQ(played.exitCode, 0);
    ASSERT_EQ(played.missions.size(), 1u);
    // An unfinished mission could replay identically and still prove little, so the recording must
    // have reached a win or a loss.
    ASSERT_NE(played.missions[0].result, MissionResult::Unfinished) << "the run ends with its mission";
    EXPECT_EQ(played.stopReason, "the mission ended");
    EXPECT_GT(played.missions[0].shots, 0);

    // The replay starts from the saved game the recording started from (empty), not from the one
    // the recording left behind.
    PlayOptions replay = Options();
    replay.prefsPath.clear();
    replay.sceneIndex = 3;
    // Scene and seed repeat those of the recording, so both runs start alike.
    replay.seed = 3;
    replay.replayFile = record.recordFile;
    const RunReport replayed = RunGame(replay);
    ASSERT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.frames, played.frames);
    ASSERT_EQ(replayed.missions.size(), 1u);
    EXPECT_EQ(replayed.missions[0].result, played.missions[0].result);
    EXPECT_EQ(replayed.missions[0].shots, played.missions[0].shots);
    EXPECT_EQ(replayed.missions[0].kills.men, played.missions[0].kills.men);
    EXPECT_EQ(replayed.balances.coins, played.balances.coins);
    // The checks before this one are not fatal, so when the digests differ the report also shows
    // which of the named values moved.
    EXPECT_EQ(replayed.digest, played.digest);
}

TEST_F(GameRunTest, BootToTheFirstLevelWonKeepsItsProgressAcrossARestart) {
    PlayOptions demo = Options();
    // No scene is chosen, so the run begins at "Boot" and goes through the menus; the budget of
    // one mission is what ends it, as the stop reason confirms.
    demo.missions = 1;
    const RunReport first = RunGame(demo);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.demo);
    ASSERT_EQ(first.missions.size(), 1u);
    const MissionRecord& mission = first.missions[0];
    EXPECT_EQ(mission.level, 1);
    EXPECT_EQ(mission.levelName, "Outpost");
    ASSERT_EQ(mission.result, MissionResult::Won);
    EXPECT_GE(mission.kills.men + mission.kills.vehicles + mission.kills.turrets + mission.kills.air, 1);
    EXPECT_GT(mission.reward.coins, 0) << "the win screen grants the level's reward";
    EXPECT_EQ(first.stopReason, "mission budget of 1 reached");
    ASSERT_GE(first.levels.size(), 2u);
    // The list counts from zero and levels from one: index 0 is level 1, just won, and index 1 is
    // level 2, now open but not yet played to a win.
    EXPECT_TRUE(first.levels[0].completed);
    EXPECT_TRUE(first.levels[1].unlocked);
    EXPECT_FALSE(first.levels[1].completed);
    ASSERT_GE(first.scenesVisited.size(), 3u);
    EXPECT_EQ(first.scenesVisited.front(), "Boot");
    EXPECT_EQ(first.scenesVisited.back(), "Mission");

    // A new run on the same store file finds all of it.
    PlayOptions again = Options();
    again.input = PlayOptions::Input::Idle;
    // One frame with idle input leaves no time to earn anything, so the balances and levels
    // reported must come from the store file.
    again.frames = 1;
    again.framesGiven = true;
    const RunReport second = RunGame(again);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.balances.coins, first.balances.coins);
    EXPECT_EQ(second.balances.gems, first.balances.gems);
    // Fatal, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(second.levels.size(), first.levels.size());
    for (std::size_t i = 0; i < first.levels.size(); ++i) {
        EXPECT_EQ(second.levels[i].unlocked, first.levels[i].unlocked) << "level " << i + 1;
        EXPECT_EQ(second.levels[i].completed, first.levels[i].completed) << "level " << i + 1;
    }
}

}  // namespace
}  // namespace app
