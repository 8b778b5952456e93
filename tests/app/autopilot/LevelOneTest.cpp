// End to end on the game's own content: the mission scene (build index 3) played standalone, which
// plays the saved current level, level 1 on a fresh save. The autopilot, through input alone, wins it
// whatever its seed; a passive player, who dismisses the briefing but never touches the drone's
// controls, loses it (the squad walks into the enemy and dies).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Custom/PlayerDrone.h"
#include "Game/LevelManagement/LevelManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tests/app/autopilot/AutopilotFixture.h"

namespace {

constexpr int kMissionScene = 3;
constexpr double kMissionLimit = 300.0;  // seconds of game time

struct Outcome {
    bool won = false;
    bool lost = false;
    double seconds = 0.0;
    float kills = 0.0f;
    float alliesDead = 0.0f;
};

class LevelOneTest : public autopilot_test::AutopilotTest,
                     public ::testing::WithParamInterface<std::uint64_t> {
protected:
    LevelOneTest() : AutopilotTest(GetParam(), Options()) {}

    static app::AutopilotOptions Options() {
        app::AutopilotOptions o;
        o.nextAfterWin = false;  // one mission: stay on the end screen
        o.retryOnLoss = false;
        return o;
    }

    void SetUp() override {
        const std::filesystem::path content = autopilot_test::SourceDir() / "content";
        if (!std::filesystem::exists(content / "scenes" / "Mission.scene.json"))
            GTEST_SKIP() << "the mission content is not there yet";
        auto& manager = platform::SceneManager::Install(engine(), content.string());
        ASSERT_TRUE(autopilot_test::LoadProjectSettings(manager.database()));
        ASSERT_NE(manager.LoadScene(kMissionScene), nullptr);
        manager_ = engine().FindObjectOfType<Game::LevelManagement::LevelManager>();
        if (manager_) {
            manager_->onLevelFinished.AddListener([this] { won_ = true; });
            manager_->onLevelFailed.AddListener([this] { lost_ = true; });
        }
        drone_ = engine().FindObjectOfType<Game::Custom::PlayerDrone>();
        ASSERT_NE(drone_, nullptr);
        if (!manager_) {
            drone_->onAllEnemiesKilled.AddListener([this] { won_ = true; });
            drone_->onAllAlliesDead.AddListener([this] { lost_ = true; });
        }
    }

    // Plays on until the mission ends or its time is up; times count from the scene's load.
    Outcome Play() {
        while (!won_ && !lost_ && platform::Time::time() < kMissionLimit) Step();
        Outcome o;
        o.won = won_;
        o.lost = lost_;
        o.seconds = platform::Time::time();
        if (Game::Custom::PlayerDrone* drone = engine().FindObjectOfType<Game::Custom::PlayerDrone>()) {
            o.kills = drone->enemiesKilled();
            o.alliesDead = drone->alliesDead();
        }
        std::printf(
            "level 1: %s after %.1f s, %.0f kills, %.0f allies dead; autopilot: %llu presses, %llu clicks, "
            "%llu targets\n",
            o.won    ? "won"
            : o.lost ? "lost"
                     : "undecided",
            o.seconds, double(o.kills), double(o.alliesDead),
            static_cast<unsigned long long>(autopilot->stats().fireShotsPressed),
            static_cast<unsigned long long>(autopilot->stats().clicks),
            static_cast<unsigned long long>(autopilot->stats().targetsChosen));
        return o;
    }

    Game::LevelManagement::LevelManager* manager_ = nullptr;
    Game::Custom::PlayerDrone* drone_ = nullptr;
    bool won_ = false;
    bool lost_ = false;
};

TEST_P(LevelOneTest, TheAutopilotWins) {
    // Warm: the briefing dismissed and the first targets seen; from then on Fill allocates nothing.
    StepSeconds(1.5);
    probe->countAllocations = true;
    const Outcome o = Play();
    probe->countAllocations = false;
    EXPECT_EQ(probe->fillAllocations, 0u);
    EXPECT_TRUE(o.won);
    EXPECT_FALSE(o.lost);
    EXPECT_GE(o.kills, float(drone_->hvt.size()));
    EXPECT_EQ(autopilot->stats().missionsStarted, 1u);
    // It sees the win screen as a player does.
    Step(30);
    EXPECT_EQ(autopilot->phase(), app::AutopilotPhase::WinScreen);
    EXPECT_EQ(autopilot->stats().missionsWon, 1u);
}

TEST_P(LevelOneTest, APassivePlayerLoses) {
    autopilot->options().fight = false;
    const Outcome o = Play();
    EXPECT_TRUE(o.lost);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.kills, 0.0f);
    EXPECT_EQ(autopilot->stats().fireShotsPressed, 0u);
    Step(30);
    EXPECT_EQ(autopilot->phase(), app::AutopilotPhase::LoseScreen);
    EXPECT_EQ(autopilot->stats().missionsLost, 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOneTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
