// The mission HUD: the health bar and crack overlays follow accepted hits on the drone, the crosshair
// and the panel tints follow the weapon selection, and the bullet strips follow the magazine.
#include "Game/Custom/DroneGameplayUI.h"
#include "Game/Custom/WeaponUI.h"
#include "Game/Utility/RandomGameObjectActivator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/Game/Custom/DroneMissionFixture.h"

namespace drone_test {
namespace {

using Game::Custom::DroneGameplayUI;
using Game::Custom::WeaponUI;

const Color kSelected{0, 1, 0, 1};
const Color kNormal{1, 1, 1, 1};
const Color kReloading{1, 0, 0, 1};

class DroneHudTest : public DroneMissionTest {
protected:
    // The HUD stays inactive while it is put together, so its references are all in place when it
    // starts. A frame of 1/32 s is exact in binary, so adding frames brings no rounding error, and
    // the 0.5 s reload of weapon 0 is exactly 16 frames.
    DroneHudTest() {
        frameTime(1.0 / 32.0);
        drone =
            &MakeDrone({GunSetup{FireMode::Continous, 30, 0.0f, 0.5f}, GunSetup{FireMode::SingleShot, 4}});
        GameObject& hud = CreateInactive("HUD");
        ui = &hud.AddComponent<DroneGameplayUI>();
        ui->healthBar =
            Ref<Game::UI::FillerUI>(&CreateObject("bar", &hud.transform()).AddComponent<RecordingFiller>());
        auto& cracks =
            CreateObject("cracks", &hud.transform()).AddComponent<Game::Utility::RandomGameObjectActivator>();
        for (int i = 0; i < 3; ++i) {
            GameObject& crack = CreateObject("crack", &cracks.transform());
            crack.SetActive(false);
            cracks.gameObjects.emplace_back(&crack);
        }
        ui->cracks = Ref<Game::Utility::RandomGameObjectActivator>(&cracks);
        for (int k = 0; k < 2; ++k) {
            ui->crosshairs.emplace_back(&CreateObject("crosshair", &hud.transform()));
            GameObject& panel = CreateObject("panel", &hud.transform());
            panel.AddComponent<RectTransform>();
            panel.AddComponent<Image>();
            auto& w = panel.AddComponent<WeaponUI>();
            w.selected = kSelected;
            w.normal = kNormal;
            w.reloading = kReloading;
            w.currentBullets = Ref<RectTransform>(
                &CreateObject("current", &panel.transform()).AddComponent<RectTransform>());
            w.maxBullets =
                Ref<RectTransform>(&CreateObject("max", &panel.transform()).AddComponent<RectTransform>());
            ui->weapons.emplace_back(&w);
        }
        // The drone goes first, so the HUD finds it already awake when it starts and binds the
        // panels to its weapons. The step then gives both a full frame before a test looks.
        Wake(*drone);
        Wake(*ui);
        Step();
    }

    WeaponUI& panel(int k) { return *ui->weapons[static_cast<std::size_t>(k)].get(); }
    static float Width(const Ref<RectTransform>& rect) { return rect->rect().width; }
    static Color Tint(WeaponUI& w) { return w.image()->color(); }
    int CracksOn() {
        int on = 0;
        for (auto& crack : ui->cracks->gameObjects) on += crack->activeSelf();
        return on;
    }
    bool CrosshairOn(int k) { return ui->crosshairs[static_cast<std::size_t>(k)]->activeSelf(); }

    PlayerDrone* drone = nullptr;
    DroneGameplayUI* ui = nullptr;
};

TEST_F(DroneHudTest, TheBulletStripsFollowShotsAndTheReload) {
    // A strip is 23 units wide per bullet: 30 bullets give 690 and 4 give 92.
    EXPECT_FLOAT_EQ(Width(panel(0).maxBullets), 690.0f);
    EXPECT_FLOAT_EQ(Width(panel(0).currentBullets), 690.0f);
    EXPECT_FLOAT_EQ(Width(panel(1).maxBullets), 92.0f);
    // Weapon 1 was switched off with the drone before its own creation: still drawn loaded.
    EXPECT_FLOAT_EQ(Width(panel(1).currentBullets), 92.0f);
    EXPECT_EQ(Tint(panel(0)), kSelected);

    ShootingWeapon& gun = *drone->weapons[0].get();
    gun.Fire(true);
    while (gun.currentBullets() > 25) Step();
    gun.Fire(false);
    // 25 bullets times 23 is 575. The loop above ends on the bullet count and not after a number
    // of frames, so the test does not depend on the rate of fire.
    EXPECT_FLOAT_EQ(Width(panel(0).currentBullets), 575.0f);

    gun.Reload();
    // Read with no step in between: the panel must turn red within the Reload call itself.
    EXPECT_EQ(Tint(panel(0)), kReloading);
    StepSeconds(0.55);
    EXPECT_FALSE(gun.isReloading());
    EXPECT_EQ(Tint(panel(0)), kSelected);
    EXPECT_FLOAT_EQ(Width(panel(0).currentBullets), 690.0f);
    EXPECT_FLOAT_EQ(Width(panel(0).maxBullets), 690.0f);
}

TEST_F(DroneHudTest, SelectingAWeaponMovesTheCrosshairAndTheSelectedTint) {
    EXPECT_TRUE(CrosshairOn(0));
    EXPECT_FALSE(CrosshairOn(1));
    EXPECT_EQ(Tint(panel(1)), kNormal);

    // Weapon 0 begins its reload and is switched away in the same frame, so its panel has to
    // prefer the reload tint to the normal one.
    drone->weapons[0]->Reload();
    drone->SetCurrentWeapon(1);
    EXPECT_FALSE(CrosshairOn(0));
    EXPECT_TRUE(CrosshairOn(1));
    EXPECT_EQ(Tint(panel(1)), kSelected);
    EXPECT_EQ(Tint(panel(0)), kReloading);

    drone->SetCurrentWeapon(0);
    EXPECT_TRUE(CrosshairOn(0));
    EXPECT_FALSE(CrosshairOn(1));
    EXPECT_EQ(Tint(panel(1)), kNormal);
    // The selected weapon's panel shows the frozen reload, then the selection once it is done.
    EXPECT_EQ(Tint(panel(0)), kReloading);
    // No frame has run since Reload, so the whole 0.5 s is still to go and 0.55 s covers it.
    StepSeconds(0.55);
    EXPECT_EQ(Tint(panel(0)), kSelected);
}

TEST_F(DroneHudTest, AcceptedHitsMoveTheHealthBarAndAddACrackRefusedHitsChangeNothing) {
    auto* bar = ui->healthBar.get();
    EXPECT_FLOAT_EQ(bar->targetFill(), 1.0f);
    EXPECT_EQ(CracksOn(), 0);
    Health& hp = *drone->health.get();
    hp.Damage(25.0f);
    // 25 of 100 health is gone, which leaves 0.75. The target is compared, so the result does not
    // hang on any animation of the bar.
    EXPECT_FLOAT_EQ(bar->targetFill(), 0.75f);
    EXPECT_EQ(CracksOn(), 1);
    hp.Damage(25.0f);
    EXPECT_FLOAT_EQ(bar->targetFill(), 0.5f);
    // Only a lower bound, because a random pick may land on the crack that is already on.
    EXPECT_GE(CracksOn(), 1);

    // Invulnerable, then dead: refused hits touch neither.
    for (auto& crack : ui->cracks->gameObjects) crack->SetActive(false);
    // With the cracks switched off beforehand, a refused hit that still reached the activator
    // would show up as a count of 1.
    hp.CanDamage(false);
    hp.Damage(10.0f);
    EXPECT_FLOAT_EQ(bar->targetFill(), 0.5f);
    EXPECT_EQ(CracksOn(), 0);
    hp.CanDamage(true);
    // 100 damage against the 50 health left must stop at an empty bar and not go on to -0.5.
    hp.Damage(100.0f);
    EXPECT_FLOAT_EQ(bar->targetFill(), 0.0f);
    EXPECT_EQ(CracksOn(), 1);
    hp.Damage(10.0f);
    EXPECT_EQ(CracksOn(), 1);
}

TEST_F(DroneHudTest, PanelsBeyondTheDroneWeaponsStayUnboundWithOneWarning) {
    GameObject& extra = CreateObject("extra panel");
    extra.AddComponent<RectTransform>();
    extra.AddComponent<Image>();
    auto& w = extra.AddComponent<WeaponUI>();
    // Binding again with three panels for two weapons.
    ui->weapons.emplace_back(&w);
    // The HUD has already started with two panels, so Start is called by hand to run the binding
    // again with three.
    ui->Start();
    EXPECT_EQ(w.weapon.get(), nullptr);
    EXPECT_EQ(log().CountContaining("3 weapon panels for 2 drone weapons"), 1);
    // The refresh has to get past the panel without a weapon, and the first panel must keep the
    // one it was bound to.
    ui->UpdateUI();
    EXPECT_EQ(panel(0).weapon.get(), drone->weapons[0].get());
}

}  // namespace
}  // namespace drone_test
