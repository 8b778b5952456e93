// End to end from the first scene: boot, main menu, "Play", the level selection, "Start", the loading
// screen, the briefing, the mission, the win screen, "Next": all through the autopilot's input. Level 1
// ends completed in the save and level 2 unlocked, and the second mission starts.
#include <cstdio>
#include <filesystem>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/app/autopilot/AutopilotFixture.h"

namespace {

class GameWalkTest : public autopilot_test::BootedGameTest {
protected:
    // Steps until `done` or `seconds` of game time passed.
    template <class F>
    bool StepUntil(F done, double seconds) {
        const double start = platform::Time::unscaledTime();
        while (!done()) {
            if (platform::Time::unscaledTime() - start > seconds) return false;
            Step();
        }
        return true;
    }
};

TEST_F(GameWalkTest, FromBootThroughLevelOneToTheNextMission) {
    const auto& stats = autopilot->stats();
    ASSERT_TRUE(StepUntil([&] { return stats.missionsWon >= 1; }, 180.0))
        << "phase " << int(autopilot->phase()) << ", missions started " << stats.missionsStarted
        << ", clicks " << stats.clicks;
    EXPECT_EQ(stats.missionsStarted, 1u);
    EXPECT_EQ(stats.missionsLost, 0u);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Level 1 Completed", 0), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Level 2 Unlocked", 0), 1);
    // "Next" loads level 2 behind the loading screen.
    EXPECT_TRUE(StepUntil([&] { return stats.missionsStarted >= 2; }, 60.0));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Current Level Index", 0), 1);
    std::printf("walk: %.1f s, %llu clicks, %llu presses\n", platform::Time::unscaledTime(),
                static_cast<unsigned long long>(stats.clicks),
                static_cast<unsigned long long>(stats.fireShotsPressed));
}

}  // namespace
