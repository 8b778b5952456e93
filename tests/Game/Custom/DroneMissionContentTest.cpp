// The small mission of tests/fixtures/drone loaded through content and played for a few seconds: the
// squad walks its path with indicators over every unit, the fire button drives the selected weapon and
// the HUD, and the mission ends in a win when the high-value targets die or a loss when the squad does.
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/AI/AIFollower.h"
#include "Game/Custom/DroneGameplayUI.h"
#include "Game/Custom/SquadCommander.h"
#include "Game/Custom/WeaponUI.h"
#include "Game/UI/FillerUI.h"
#include "platform/content/SceneManager.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/Game/Custom/DroneMissionFixture.h"

namespace drone_test {
namespace {

using Game::Custom::DroneGameplayUI;
using Game::Custom::SquadCommander;
using Game::Custom::WeaponUI;

std::string FixtureRoot() {
    std::string root = "tests/fixtures/drone";
    if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
    return root;
}

class DroneMissionContentTest : public DroneMissionTest {
protected:
    DroneMissionContentTest() {
        engine().AddSystem<NavigationSystem>();
        manager = &SceneManager::Install(engine(), FixtureRoot());
        manager->database().SetErrorReporter(
            [this](const ContentError& e) { errors.push_back(e.ToString()); });
    }

    void Load() {
        ASSERT_NE(manager->LoadScene(0), nullptr) << ::testing::PrintToString(errors);
        Step();
        drone = engine().FindObjectOfType<PlayerDrone>();
        ASSERT_NE(drone, nullptr);
        ASSERT_EQ(drone->hvt.size(), 2u);
        ASSERT_EQ(drone->allies.size(), 2u);
    }

    GameObject* Named(const std::string& name) {
        GameObject* found = nullptr;
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        return found;
    }

    SceneManager* manager = nullptr;
    PlayerDrone* drone = nullptr;
    std::vector<std::string> errors;
};

TEST_F(DroneMissionContentTest, TheSquadWalksWhileTheDroneFiresAndKillingTheTargetsWins) {
    Load();
    SquadUnit& turret = *drone->hvt[0].get();
    SquadUnit& vehicle = *drone->hvt[1].get();
    EXPECT_EQ(turret.type, SquadUnitType::Turrets);  // stored as "enemy"
    EXPECT_EQ(vehicle.type, SquadUnitType::Vehicles);
    EXPECT_TRUE(turret.isHVT);
    ASSERT_NE(turret.health.get(), nullptr);  // found on its child
    for (const auto& unit : {drone->hvt[0], drone->hvt[1], drone->allies[0], drone->allies[1]})
        EXPECT_NE(unit->indicator.get(), nullptr) << unit->gameObject().name();

    // The aim ray from the pitched camera lands on the ground ahead of the drone.
    EXPECT_NEAR(Named("Crosshair Point")->transform().position().y, 0.0f, 1e-3);
    EXPECT_NEAR(Named("Crosshair Point")->transform().position().z, 10.0f, 1e-2);

    // Fire the gun for half a second: the HUD's strip follows the magazine.
    auto* hud = engine().FindObjectOfType<DroneGameplayUI>();
    ASSERT_NE(hud, nullptr);
    WeaponUI& gunPanel = *hud->weapons[0].get();
    EXPECT_FLOAT_EQ(gunPanel.maxBullets->rect().width, 690.0f);
    EXPECT_FLOAT_EQ(hud->weapons[1]->currentBullets->rect().width, 92.0f);
    input.Press("Fire1");
    StepSeconds(0.5);
    input.Release("Fire1");
    Step();
    const int left = drone->weapons[0]->currentBullets();
    EXPECT_LT(left, 30);
    EXPECT_FLOAT_EQ(gunPanel.currentBullets->rect().width, static_cast<float>(left) * 23.0f);

    // Switch to the launcher: its crosshair alone shows.
    drone->SetCurrentWeapon(1);
    EXPECT_FALSE(Named("Gun Crosshair")->activeSelf());
    EXPECT_TRUE(Named("Launcher Crosshair")->activeSelf());

    StepSeconds(3);
    auto* commander = drone->allies[0]->GetComponent<SquadCommander>();
    EXPECT_EQ(commander->currentTargetPoint, 1);
    EXPECT_GT(drone->allies[0]->transform().position().z, 8.0f);

    HealthOf(turret).Damage(100);
    EXPECT_FALSE(Named("Won")->activeSelf());
    HealthOf(vehicle).Damage(100);
    EXPECT_TRUE(Named("Won")->activeSelf());
    EXPECT_FALSE(Named("Lost")->activeSelf());
    EXPECT_EQ(drone->turretsDestroyed(), 1.0f);
    EXPECT_EQ(drone->vehiclesDestroyed(), 1.0f);
    EXPECT_EQ(drone->enemiesKilled(), 2.0f);
    StepSeconds(1);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(DroneMissionContentTest, TheSquadDyingInTheMinefieldLoses) {
    Load();
    Named("Minefield")->SetActive(true);
    for (int frame = 0; frame < 500 && !Named("Lost")->activeSelf(); ++frame) Step();
    EXPECT_TRUE(Named("Lost")->activeSelf());
    EXPECT_FALSE(Named("Won")->activeSelf());
    EXPECT_EQ(drone->alliesDead(), 2.0f);
    EXPECT_EQ(drone->enemiesKilled(), 0.0f);
    for (const auto& ally : drone->allies) {
        EXPECT_TRUE(ally->isDead);
        EXPECT_EQ(ally->indicator.get(), nullptr);
    }
}

}  // namespace
}  // namespace drone_test
