// End to end: the mission scene of content/ with level 1, played through its buttons. The objective
// briefing stops the mission until its last "Continue"; the HUD's "Gun" and "Missile" buttons switch
// the drone's weapon and crosshair; the win screen shows and grants the level's reward once with the
// kills by kind; "Double Reward" pays again only for a rewarded video watched to the end; the lose
// screen's "Retry" starts the mission again, and the second mission end of the run shows an
// interstitial. The end of a mission is raised on the level directly, as the drone's events do.
#include <gtest/gtest.h>

#include <string>

#include "Game/Custom/PlayerDrone.h"
#include "Game/Custom/SquadUnitType.h"
#include "Game/Custom/WeaponUI.h"
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "Game/GameState.h"
#include "Game/LevelManagement/Level.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/Variables.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "MissionSession.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace missiontest {
namespace {

using Game::Custom::PlayerDrone;
using Game::Custom::SquadUnitType;
using Game::LevelManagement::LevelData;
using platform::GameObject;

GameObject* FindBelow(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (int i = 0; i < root.transform().childCount(); ++i)
        if (GameObject* found = FindBelow(root.transform().GetChild(i).gameObject(), name)) return found;
    return nullptr;
}

class MissionScreensTest : public MissionSession {
protected:
    // The mission started and briefed: the objective has been clicked through.
    bool Briefed() {
        if (!StartMission()) return false;
        ReadObjective();
        return !IsShown("Objective Panel");
    }
    // Stops the battle (scaled time), so that only the screens change balances and counters; the ads,
    // the loading screen and the UI run on real time.
    void FreezeBattle() { platform::Time::timeScale(0.0f); }

    Game::LevelManagement::Level& level() { return *levelManager()->currentLevel.get(); }
    LevelData& levelData() { return *levelManager()->CurrentLevelData(); }
    static int Coins() { return platform::PlayerPrefs::GetInt("Coins"); }
    static int Gems() { return platform::PlayerPrefs::GetInt("Gems"); }
    static int Cash() { return platform::PlayerPrefs::GetInt("Cash"); }

    std::string ScreenText(const std::string& screen, const std::string& name) {
        GameObject* root = Named(screen);
        GameObject* label = root ? FindBelow(*root, name) : nullptr;
        auto* text = label ? label->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no text " + name + " on " + screen + ">";
    }
    platform::Color PanelTint(const std::string& panel) {
        GameObject* g = Named(panel);
        auto* image = g ? g->GetComponent<platform::Image>() : nullptr;
        return image ? image->color() : platform::Color::Clear();
    }
    platform::Color SelectedTint(const std::string& panel) {
        GameObject* g = Named(panel);
        auto* ui = g ? g->GetComponent<Game::Custom::WeaponUI>() : nullptr;
        return ui ? ui->selected : platform::Color::Clear();
    }
};

TEST_F(MissionScreensTest, TheBriefingPausesTheMissionAndTheHudButtonsSwitchTheWeapon) {
    ASSERT_TRUE(StartMission());
    // The level's objective is up, line by line, with the controls off; a second later (once the
    // camera has settled) the mission stops and waits for it.
    ASSERT_TRUE(IsShown("Objective Panel"));
    EXPECT_FALSE(IsShown("HUD"));
    EXPECT_FALSE(Game::GameState::isPlaying());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    StepSeconds(1.2);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(IsShown("Objective Panel"));
    auto* objective = scenes().database().LoadAsset<Game::DialogueSystem::DialogueTreeSO>(
        "assets/dialogue/Level1Objective.asset.json");
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(ReadObjective(), static_cast<int>(objective->dialogues.size()));
    EXPECT_FALSE(IsShown("Objective Panel"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(IsShown("HUD"));
    EXPECT_TRUE(Game::GameState::isPlaying());

    PlayerDrone* drone = PlayerDrone::Instance();
    ASSERT_NE(drone, nullptr);
    ASSERT_GE(drone->weapons.size(), 2u);
    auto* gun = drone->weapons[0].get();
    auto* launcher = drone->weapons[1].get();
    EXPECT_EQ(drone->currentWeapon(), gun) << "every mission starts with the gun";
    EXPECT_TRUE(IsShown("Gun Crosshair"));
    EXPECT_FALSE(IsShown("Missile Crosshair"));

    ASSERT_TRUE(Tap("Missile"));
    EXPECT_EQ(drone->currentWeapon(), launcher);
    EXPECT_TRUE(launcher->gameObject().activeSelf());
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_TRUE(IsShown("Missile Crosshair"));
    EXPECT_FALSE(IsShown("Gun Crosshair"));
    EXPECT_EQ(PanelTint("Missile Panel"), SelectedTint("Missile Panel"));
    EXPECT_NE(PanelTint("Gun Panel"), SelectedTint("Gun Panel"));

    ASSERT_TRUE(Tap("Gun"));
    EXPECT_EQ(drone->currentWeapon(), gun);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_TRUE(IsShown("Gun Crosshair"));
    EXPECT_FALSE(IsShown("Missile Crosshair"));
    EXPECT_EQ(PanelTint("Gun Panel"), SelectedTint("Gun Panel"));
}

TEST_F(MissionScreensTest, TheWinScreenGrantsTheRewardOnceAndShowsTheKillsByKind) {
    ASSERT_TRUE(Briefed());
    FreezeBattle();
    PlayerDrone* drone = PlayerDrone::Instance();
    ASSERT_NE(drone, nullptr);
    drone->EnemyKilled(SquadUnitType::Men);
    drone->EnemyKilled(SquadUnitType::Men);
    drone->EnemyKilled(SquadUnitType::Turrets);
    const int coins = Coins(), gems = Gems(), cash = Cash();

    level().FinishLevel();
    Step(2);
    ASSERT_TRUE(IsShown("Win Screen"));
    EXPECT_FALSE(IsShown("Lose Screen"));
    EXPECT_FALSE(IsShown("HUD"));
    EXPECT_FALSE(Game::GameState::isPlaying());
    const auto reward = levelData().completeReward();
    EXPECT_GT(reward.coins(), 0);
    EXPECT_EQ(Coins(), coins + reward.coins());
    // The first win also pays the level's first-clear bonus (templates/levels/Level1.template.json).
    constexpr int kFirstClearGems = 3;
    EXPECT_EQ(Gems(), gems + reward.gems() + kFirstClearGems);
    EXPECT_EQ(Cash(), cash + reward.cash());
    EXPECT_EQ(ScreenText("Win Screen", "Coins"), "+" + std::to_string(reward.coins()) + " coins");
    EXPECT_EQ(ScreenText("Win Screen", "Gems"), "+" + std::to_string(reward.gems()) + " gems");
    EXPECT_EQ(ScreenText("Win Screen", "Men Killed"), "Soldiers: 2");
    EXPECT_EQ(ScreenText("Win Screen", "Turrets Destroyed"), "Turrets: 1");
    EXPECT_EQ(ScreenText("Win Screen", "Vehicles Destroyed"), "Vehicles: 0");
    EXPECT_EQ(ScreenText("Win Screen", "Air Vehicles Destroyed"), "Aircraft: 0");
    EXPECT_TRUE(levelData().HasCompleted());
    EXPECT_TRUE(levelManager()->levelsData->LevelAt(1)->IsUnlocked());
    EXPECT_NE(ButtonLabelled("Next"), nullptr);
    EXPECT_NE(ButtonLabelled("Menu"), nullptr);

    // The drone raises its win again on later kills, and the squad may still fall behind the screen:
    // neither pays again (nor the bonus) nor opens the lose screen.
    level().FinishLevel();
    level().LevelFailed();
    Step(2);
    EXPECT_EQ(Coins(), coins + reward.coins());
    EXPECT_EQ(Gems(), gems + reward.gems() + kFirstClearGems);
    EXPECT_TRUE(IsShown("Win Screen"));
    EXPECT_FALSE(IsShown("Lose Screen"));
}

TEST_F(MissionScreensTest, DoubleRewardPaysAgainOnlyForAVideoWatchedToTheEnd) {
    ASSERT_TRUE(Briefed());
    StepSeconds(1);  // the ad SDK starts and loads its units
    FreezeBattle();
    level().FinishLevel();
    Step(2);
    ASSERT_TRUE(IsShown("Win Screen"));
    const int won = Coins();
    const int reward = levelData().completeReward().coins();

    // Closed before its end: nothing, and the offer stays.
    platform::ads::AdsSimulation early = QuickAds();
    early.closeEarlyRate = 1.0;
    ads().simulation(early);
    ASSERT_TRUE(Tap("Double Reward"));
    StepSeconds(12);
    EXPECT_EQ(Coins(), won);
    EXPECT_NE(ButtonLabelled("Double Reward"), nullptr);
    EXPECT_FALSE(IsShown("Doubled"));

    // Watched to the end: the reward once more, and the offer is gone.
    ads().simulation(QuickAds());
    StepSeconds(1);  // a fresh video loads
    ASSERT_TRUE(Tap("Double Reward"));
    StepSeconds(12);
    EXPECT_EQ(Coins(), won + reward);
    EXPECT_EQ(ButtonLabelled("Double Reward"), nullptr);
    EXPECT_TRUE(IsShown("Doubled"));
    EXPECT_EQ(ScreenText("Win Screen", "Coins"), "+" + std::to_string(reward) + " coins");
}

TEST_F(MissionScreensTest, RetryStartsTheMissionAgainAndTheSecondEndShowsAnInterstitial) {
    ASSERT_TRUE(Briefed());
    StepSeconds(1);
    FreezeBattle();
    PlayerDrone::Instance()->EnemyKilled(SquadUnitType::Men);
    const int coins = Coins();
    level().LevelFailed();
    Step(2);
    ASSERT_TRUE(IsShown("Lose Screen"));
    EXPECT_FALSE(IsShown("Win Screen"));
    EXPECT_FALSE(IsShown("HUD"));
    EXPECT_EQ(Coins(), coins + levelData().failedReward().coins());
    EXPECT_EQ(ScreenText("Lose Screen", "Men Killed"), "Soldiers: 1");
    EXPECT_FALSE(levelData().HasCompleted());
    StepSeconds(3);
    EXPECT_EQ(Logged("HandleAdOpened event received"), 0u)
        << "no interstitial after the first mission of a run";

    const int before = levelManager()->GetInstanceID();
    const int index = levelManager()->levelsData->CurrentLevelIndex();
    ASSERT_TRUE(Tap("Retry"));
    for (int frame = 0; frame < 400 && (!levelManager() || levelManager()->GetInstanceID() == before);
         ++frame)
        Step();
    ASSERT_NE(levelManager(), nullptr);
    EXPECT_NE(levelManager()->GetInstanceID(), before) << "the mission scene was loaded again";
    Step(2);
    EXPECT_TRUE(IsShown("Objective Panel")) << "the mission starts again with its briefing";
    EXPECT_FALSE(IsShown("Lose Screen"));
    EXPECT_EQ(levelManager()->levelsData->CurrentLevelIndex(), index);

    ReadObjective();
    StepSeconds(1.5);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f)
        << "a briefing read within its first second does not stop the mission later";
    level().LevelFailed();
    Step(2);
    EXPECT_TRUE(IsShown("Lose Screen"));
    StepSeconds(3);
    EXPECT_EQ(Logged("HandleAdOpened event received"), 1u) << "the second mission end shows an interstitial";
}

}  // namespace
}  // namespace missiontest
