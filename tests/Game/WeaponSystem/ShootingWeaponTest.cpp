/*
 * Drives a weapon through its fire modes, reloads and time scaling, frame by frame. CreateWeapon
 * builds a gun from a WeaponSetup, with muzzles that count shots and listeners that write to a
 * shared event log. The tests pull or release the trigger with Fire, advance time with Step, then
 * compare the log, the bullet count and the state flags. Step counts are chosen to land just
 * before or exactly on a delay, so changing the frame time or a delay means recomputing them.
 */
#include "Game/WeaponSystem/ShootingWeapon.h"

#include <gtest/gtest.h>

#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "platform/core/Time.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::WeaponSystem::FireMode;
using Game::WeaponSystem::ShootingWeapon;

// A muzzle that only counts its shots.
class CountingSpawner : public Game::ProjectileSystem::ProjectileSpawner {
public:
    // The base Fire is not called, so a shot changes nothing but this counter.
    void Fire() override { ++fired; }
    int fired = 0;
};

// Tests name just the settings they change. Designated initializers must follow the order of these
// fields, so reordering them breaks the calls.
struct WeaponSetup {
    FireMode mode = FireMode::SingleShot;
    float fireDelay = 0.0f;
    int maxBullets = 30;
    int burstAmount = 3;
    float reloadTime = 1.0f;
    bool startLoaded = true;
    bool autoReload = true;
    int spawners = 1;
};

class ShootingWeaponTest : public combat_test::CombatTest {
protected:
    // Frames of 1/32 s: every time below adds up exactly.
    ShootingWeaponTest() { frameTime(1.0 / 32.0); }

    // The gun stays inactive until its settings, muzzles and listeners are in place, because the
    // magazine is filled from these values when the weapon starts. Activating it earlier would
    // start it with the component's own defaults.
    ShootingWeapon& CreateWeapon(const WeaponSetup& s) {
        platform::GameObject& g = CreateInactive("gun");
        ShootingWeapon& w = g.AddComponent<ShootingWeapon>();
        w.fireMode = s.mode;
        w.fireDelay = s.fireDelay;
        w.maxBullets = s.maxBullets;
        w.burstAmount = s.burstAmount;
        w.reloadTime = s.reloadTime;
        w.startLoaded = s.startLoaded;
        w.autoReload = s.autoReload;
        for (int i = 0; i < s.spawners; ++i) {
            auto& muzzle = CreateObject("muzzle", &g.transform()).AddComponent<CountingSpawner>();
            // This list and the event log belong to the fixture, not to one weapon. A test that
            // makes several weapons gets their muzzles one after another and must clear the log
            // between them.
            muzzles.push_back(&muzzle);
            w._projectileSpawners.emplace_back(&muzzle);
        }
        w.onFired.AddListener([this] { events.Add("fired"); });
        w.onReloadingStart.AddListener([this] { events.Add("reloadStart"); });
        w.onReloadingFinished.AddListener([this] { events.Add("reloadEnd"); });
        g.SetActive(true);
        return w;
    }

    std::size_t shots() const { return events.Count("fired"); }

    std::vector<CountingSpawner*> muzzles;
    combat_test::EventLog events;
};

TEST_F(ShootingWeaponTest, SingleShotFiresOncePerPullAndKeepsTheDelay) {
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::SingleShot, .fireDelay = 0.5f});
    Step(20);  // idle for longer than the delay
    w.Fire(true);
    Step();
    EXPECT_EQ(shots(), 1u);
    EXPECT_FALSE(w.isTriggerDown());

    Step(6);
    w.Fire(true);  // 0.1875 s after the shot: stays pending until 0.5 s have passed
    // With the 6 frames before the pull this makes 15 frames, or 0.46875 s since the shot. The
    // next frame is the 16th and reaches 0.5 s exactly, so the pending pull fires there.
    Step(9);
    EXPECT_EQ(shots(), 1u);
    Step();
    EXPECT_EQ(shots(), 2u);
    EXPECT_EQ(w.currentBullets(), 28);

    // A release before the delay has passed cancels the pending pull.
    Step(3);
    w.Fire(true);
    Step(3);
    w.Fire(false);
    // These 40 frames last 1.25 s, well past the 0.5 s delay, so a pull that was still pending
    // would have fired.
    Step(40);
    EXPECT_EQ(shots(), 2u);
}

TEST_F(ShootingWeaponTest, ContinuousFireEmptiesTheMagazineThenReloadsInTheSameFrame) {
    // 0.02 s has no exact binary form, so a 0.1 s delay may take five or six frames to pass. That
    // is why the shots in the first second are checked against a range.
    frameTime(0.02);
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::Continous, .fireDelay = 0.1f, .maxBullets = 30});
    w.Fire(true);
    StepSeconds(1.0);
    EXPECT_GE(shots(), 8u);
    EXPECT_LE(shots(), 11u);

    while (shots() < 30) Step();
    EXPECT_TRUE(w.isReloading());
    EXPECT_FALSE(w.isTriggerDown());
    EXPECT_EQ(w.currentBullets(), 0);
    const auto& e = events.entries();
    // The size is unsigned, so with fewer than two entries the index e.size() - 2 would wrap
    // around.
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[e.size() - 2], "fired");
    EXPECT_EQ(e.back(), "reloadStart");

    // Holding the trigger during the reload changes nothing; after it the trigger must be pulled again.
    w.Fire(true);
    StepSeconds(1.1);
    EXPECT_FALSE(w.isReloading());
    EXPECT_EQ(events.Count("reloadEnd"), 1u);
    EXPECT_EQ(w.currentBullets(), 30);
    // Half a second is five fire delays. The count staying at 30 shows that the pull made during
    // the reload was dropped, not kept for later.
    StepSeconds(0.5);
    EXPECT_EQ(shots(), 30u);
    w.Fire(true);
    Step();
    EXPECT_EQ(shots(), 31u);
}

TEST_F(ShootingWeaponTest, BurstFiresItsShotsWhateverFireSays) {
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::Burst, .fireDelay = 0.25f, .burstAmount = 3});
    Step(10);
    w.Fire(true);
    // The burst starts inside Fire itself, before a frame has run; the first shot follows in the
    // next frame.
    EXPECT_TRUE(w.isBursting());
    Step();
    EXPECT_EQ(shots(), 1u);
    w.Fire(false);  // ignored while bursting
    w.Fire(true);   // ignored too: it does not start another burst
    // Eight frames are exactly 0.25 s, one fire delay, so each such step adds one shot of the
    // burst.
    Step(8);
    EXPECT_EQ(shots(), 2u);
    Step(8);
    EXPECT_EQ(shots(), 3u);
    EXPECT_FALSE(w.isBursting());
    Step(40);
    EXPECT_EQ(shots(), 3u);
    EXPECT_EQ(w.currentBullets(), 27);
}

TEST_F(ShootingWeaponTest, EveryMuzzleFiresOnEveryShotForOneBullet) {
    ShootingWeapon& w = CreateWeapon({.spawners = 2});
    w.Fire(true);
    Step();
    ASSERT_EQ(muzzles.size(), 2u);
    EXPECT_EQ(muzzles[0]->fired, 1);
    EXPECT_EQ(muzzles[1]->fired, 1);
    EXPECT_EQ(w.currentBullets(), 29);
}

TEST_F(ShootingWeaponTest, MissingMuzzleIsSkipped) {
    ShootingWeapon& w = CreateWeapon({.spawners = 2});
    // The weapon keeps its entry for the destroyed muzzle and must pass over it. The muzzles list
    // also still holds the old pointer, so only index 1 is read afterwards.
    platform::DestroyImmediate(muzzles[0]->gameObject());
    w.Fire(true);
    Step();
    EXPECT_EQ(muzzles[1]->fired, 1);
    EXPECT_EQ(shots(), 1u);
}

TEST_F(ShootingWeaponTest, EmptyMagazineOrUnloadedStartReloadsOnPull) {
    // autoReload makes no difference here: a pull on an empty magazine starts the reload in both
    // cases, and that pull fires no shot.
    for (bool autoReload : {true, false}) {
        events.Clear();
        ShootingWeapon& w = CreateWeapon({.startLoaded = false, .autoReload = autoReload});
        EXPECT_EQ(w.currentBullets(), 0);
        w.Fire(true);
        EXPECT_TRUE(w.isReloading());
        Step();
        EXPECT_EQ(shots(), 0u);
        EXPECT_EQ(events.Count("reloadStart"), 1u);
        StepSeconds(1.0);
        EXPECT_EQ(w.currentBullets(), 30);
        EXPECT_EQ(events.Count("reloadEnd"), 1u);
    }
}

TEST_F(ShootingWeaponTest, ReloadOfAFullMagazineTakesTheWholeTime) {
    ShootingWeapon& w = CreateWeapon({.reloadTime = 0.5f});
    w.Reload();
    w.Reload();  // one reload at a time
    EXPECT_EQ(events.entries(), (std::vector<std::string>{"reloadStart"}));
    // 15 frames are 0.46875 s, just short of the 0.5 s reload; the 16th completes it.
    Step(15);
    EXPECT_TRUE(w.isReloading());
    Step();
    EXPECT_FALSE(w.isReloading());
    EXPECT_EQ(events.entries(), (std::vector<std::string>{"reloadStart", "reloadEnd"}));
    // The time since reloading counts from the end of the reload, so it is still zero in the frame
    // that finishes it.
    EXPECT_FLOAT_EQ(w._timeSinceReloading(), 0.0f);
}

TEST_F(ShootingWeaponTest, WithoutAutoReloadAnEmptyingShotReleasesTheTrigger) {
    for (FireMode mode : {FireMode::Continous, FireMode::Burst}) {
        events.Clear();
        // A burst of 6 is larger than the magazine of 4, so in both modes the magazine, not the
        // mode, ends the firing.
        ShootingWeapon& w = CreateWeapon({.mode = mode, .maxBullets = 4, .burstAmount = 6, .autoReload = false});
        w.Fire(true);
        Step(20);
        EXPECT_EQ(shots(), 4u);
        EXPECT_EQ(w.currentBullets(), 0);
        EXPECT_FALSE(w.isTriggerDown());
        EXPECT_FALSE(w.isBursting());
        EXPECT_FALSE(w.isReloading());

        // The next pull reloads instead of firing; the one after fires again.
        w.Fire(true);
        EXPECT_TRUE(w.isReloading());
        StepSeconds(1.0);
        w.Fire(true);
        Step();
        EXPECT_EQ(shots(), 5u);
        // The weapon from this pass stays in the scene with three bullets left. Without the
        // release, the continuous one could keep firing into the shared log during the next pass.
        w.Fire(false);
    }
}

TEST_F(ShootingWeaponTest, BurstCutShortByAReloadStartsWholeAfterIt) {
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::Burst, .maxBullets = 4, .burstAmount = 3});
    w.Fire(true);
    Step(5);
    EXPECT_EQ(shots(), 3u);
    w.Fire(true);
    Step(5);  // one bullet left: the burst empties the magazine and the reload cuts it
    EXPECT_EQ(shots(), 4u);
    EXPECT_TRUE(w.isReloading());
    StepSeconds(1.0);
    // The cut burst had two shots left. The new one fires its full three, giving 3 + 1 + 3 = 7;
    // resuming the old one would give 6.
    w.Fire(true);
    Step(5);
    EXPECT_EQ(shots(), 7u);
}

TEST_F(ShootingWeaponTest, ReloadDuringABurstEndsIt) {
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::Burst, .fireDelay = 0.25f, .burstAmount = 3});
    Step(10);
    w.Fire(true);
    Step();
    w.Reload();
    EXPECT_FALSE(w.isBursting());
    // 40 frames are 1.25 s: the 1 s reload completes and another fire delay passes, yet no further
    // shot comes and the magazine is full.
    Step(40);
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(w.currentBullets(), 30);
}

TEST_F(ShootingWeaponTest, TimeScaleZeroFreezesTheWeapon) {
    ShootingWeapon& w = CreateWeapon({.mode = FireMode::Continous, .fireDelay = 0.25f, .reloadTime = 0.5f});
    w.Fire(true);
    Step(8);
    EXPECT_EQ(shots(), 1u);
    platform::Time::timeScale(0.0f);
    Step(40);
    EXPECT_EQ(shots(), 1u);
    w.Reload();
    // 1.25 s of frames would be more than enough for the 0.5 s reload, but no scaled time passes.
    // Once the scale is back at 1, 16 frames complete it.
    Step(40);
    EXPECT_TRUE(w.isReloading());
    platform::Time::timeScale(1.0f);
    Step(16);
    EXPECT_FALSE(w.isReloading());
}

TEST_F(ShootingWeaponTest, RandomOptionsAreDrawnOncePerWeapon) {
    platform::GameObject& g = CreateInactive("gun");
    ShootingWeapon& w = g.AddComponent<ShootingWeapon>();
    // The random range must be set before activation, when the size is drawn. CreateWeapon is not
    // used because it writes a fixed maxBullets.
    w.maxBullets = Game::RandomIntBetweenTwoConstants(5, 50);
    g.SetActive(true);
    const int magazine = w.maximumBullets();
    EXPECT_EQ(w.currentBullets(), magazine);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.maximumBullets(), magazine);
}

}  // namespace
