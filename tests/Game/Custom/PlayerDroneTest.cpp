// The player's drone: the mission score by unit kind, the win and lose events, weapon selection and
// firing from the touch fire button, and the aim ray.
#include <string>

#include "Game/Variables.h"
#include "platform/physics/BoxCollider.h"
#include "tests/Game/Custom/DroneMissionFixture.h"

namespace drone_test {
namespace {

class PlayerDroneTest : public DroneMissionTest {
protected:
    void CountEvents(PlayerDrone& drone) {
        drone.onAllEnemiesKilled.AddListener([this] { ++wins; });
        drone.onAllAlliesDead.AddListener([this] { ++losses; });
    }
    int wins = 0;
    int losses = 0;
};

TEST_F(PlayerDroneTest, DeathsAreCountedByKindAndEveryDeathPastTheGoalWinsAgain) {
    PlayerDrone& drone = MakeDrone();
    SquadUnit& hvt1 = MakeUnit("hvt1", SquadUnitType::Turrets, true);  // listed as HVT: turned enemy
    SquadUnit& hvt2 = MakeUnit("hvt2", SquadUnitType::Vehicles, false);
    SquadUnit& hvt3 = MakeUnit("hvt3", SquadUnitType::AirVehciles, false);
    SquadUnit& soldier = MakeUnit("soldier", SquadUnitType::Men, false);
    SquadUnit& extra = MakeUnit("extra", SquadUnitType::Men, false);
    SquadUnit& ally = MakeUnit("ally", SquadUnitType::Men, true);
    for (SquadUnit* u : {&hvt1, &hvt2, &hvt3}) drone.hvt.emplace_back(u);
    drone.allies.emplace_back(&ally);
    drone.allies.emplace_back(MakeUnit("ally2", SquadUnitType::Men, true));
    CountEvents(drone);
    // The units wake before the drone, so hvt1 is created as an ally and is turned when the drone
    // wakes.
    for (SquadUnit* u : {&hvt1, &hvt2, &hvt3, &soldier, &extra, &ally}) Wake(*u);
    Wake(drone);
    EXPECT_TRUE(hvt1.isHVT);
    EXPECT_FALSE(hvt1.isPlayerSquad);

    // An ally's death changes only alliesDead.
    Kill(ally);
    EXPECT_EQ(drone.alliesDead(), 1.0f);
    EXPECT_EQ(drone.enemiesKilled(), 0.0f);
    // Two allies are listed, and ally2 is not woken or killed, so one death is short of the goal.
    EXPECT_EQ(losses, 0);

    // Each row gives the running totals after its unit is killed, not the change made by that
    // kill.
    struct Case {
        SquadUnit* unit;
        float men, air, vehicles, turrets;
        int wins;
    };
    // The goal is the number of listed targets, three, but any enemy death counts towards it:
    // soldier, hvt2 and hvt3 raise the first win while hvt1 still lives. From there the wins are
    // the deaths less two, so the fifth death makes three.
    const Case cases[] = {
        {&soldier, 1, 0, 0, 0, 0}, {&hvt2, 1, 0, 1, 0, 0},
        {&hvt3, 1, 1, 1, 0, 1},     // the third enemy death of any kind reaches the goal of three
        {&hvt1, 1, 1, 1, 1, 2},     // and every further one raises the event again
        {&soldier, 1, 1, 1, 1, 2},  // a dead unit dies once
        {&extra, 2, 1, 1, 1, 3},
    };
    float killed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit->gameObject().name());
        if (!c.unit->isDead) ++killed;
        Kill(*c.unit);
        EXPECT_EQ(drone.menKilled(), c.men);
        EXPECT_EQ(drone.airVehcilesDestroyed(), c.air);
        EXPECT_EQ(drone.vehiclesDestroyed(), c.vehicles);
        EXPECT_EQ(drone.turretsDestroyed(), c.turrets);
        EXPECT_EQ(drone.enemiesKilled(), killed);
        EXPECT_EQ(wins, c.wins);
    }
    EXPECT_EQ(drone.alliesDead(), 1.0f);
}

TEST_F(PlayerDroneTest, TheLastListedAllyLosesAndNoListedAllyNeverLoses) {
    PlayerDrone& drone = MakeDrone();
    SquadUnit& a = MakeUnit("a", SquadUnitType::Men, true);
    SquadUnit& b = MakeUnit("b", SquadUnitType::Vehicles, true);
    SquadUnit& c = MakeUnit("c", SquadUnitType::Men, true);
    drone.allies = {Ref<SquadUnit>(&a), Ref<SquadUnit>(&b)};
    CountEvents(drone);
    for (SquadUnit* u : {&a, &b, &c}) Wake(*u);
    Wake(drone);
    Kill(a);
    EXPECT_EQ(losses, 0);
    Kill(b);
    EXPECT_EQ(losses, 1);
    Kill(c);  // past the goal: raised again
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(drone.alliesDead(), 3.0f);

    drone.allies.clear();
    // Called directly with three dead already. Without a rule of its own for an empty list, a
    // count past a goal of zero would raise the loss again.
    drone.AllyDead(SquadUnitType::Men);
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(wins, 0);
}

TEST_F(PlayerDroneTest, WithNoHighValueTargetsTheFirstEnemyDeathWins) {
    PlayerDrone& drone = MakeDrone();
    CountEvents(drone);
    Wake(drone);
    // With no targets the goal is zero, so the first death is already past it. An empty ally list
    // is treated the other way and raises no loss.
    drone.EnemyKilled(SquadUnitType::Men);
    EXPECT_EQ(wins, 1);
}

TEST_F(PlayerDroneTest, PressingHoldingAndReleasingPullAndReleaseTheSelectedWeaponOnce) {
    PlayerDrone& drone = MakeDrone({GunSetup{FireMode::Continous, 30, 0.1f}});
    Wake(drone);
    ShootingWeapon& gun = *drone.weapons[0].get();
    Step();
    EXPECT_FALSE(gun.isTriggerDown());

    input.Press("Fire1");
    Step();
    EXPECT_TRUE(gun.isTriggerDown());
    // Held frames call nothing: a trigger released behind the drone's back stays released.
    gun.Fire(false);
    Step(5);
    EXPECT_FALSE(gun.isTriggerDown());
    // Pulled by hand so that the trigger is down again; only then does the next check show that
    // the drone passed on the button's release.
    gun.Fire(true);
    input.Release("Fire1");
    Step();
    EXPECT_FALSE(gun.isTriggerDown());
    const int shots = muzzles[0]->fired;
    Step(20);
    EXPECT_EQ(muzzles[0]->fired, shots);
}

TEST_F(PlayerDroneTest, ATapInsideOneFrameFiresOnceAndLeavesTheWeaponReleased) {
    struct Case {
        const char* name;
        FireMode mode;
        int shots;
    };
    // The press and the release fall within one frame, and the shot must still come out. The burst
    // runs to its three shots although the button is up by then.
    const Case cases[] = {
        {"continuous", FireMode::Continous, 1},
        {"single", FireMode::SingleShot, 1},
        {"burst", FireMode::Burst, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDrone& drone = MakeDrone({GunSetup{c.mode, 30, 0.0f}});
        drone.weapons[0]->burstAmount = 3;
        Wake(drone);
        ShootingWeapon& gun = *drone.weapons[0].get();
        // Muzzles of earlier cases are still in the list, so the last entry is the one of this
        // drone.
        CountingSpawner& muzzle = *muzzles.back();
        Step();
        input.Click("Fire1");
        Step(10);
        EXPECT_FALSE(gun.isTriggerDown());
        EXPECT_EQ(muzzle.fired, c.shots);
        // This drone must be gone before the next case makes one, as a second drone removes itself
        // while the first exists. Destroy is deferred, and the step carries it out.
        Destroy(drone.gameObject());
        Step();
    }
}

TEST_F(PlayerDroneTest, SwitchingWeaponsFreezesTheOldOneAndFiresTheNewOne) {
    PlayerDrone& drone =
        MakeDrone({GunSetup{FireMode::Continous, 3, 0.0f, 0.5f}, GunSetup{FireMode::SingleShot}});
    auto& index = engine().CreateAsset<Game::IntVariableSO>();
    // The selection is kept in a shared variable asset, so the test can see that switching writes
    // through to it.
    drone.currentWeaponIndex = Game::IntReference(Ref<Game::IntVariableSO>(&index));
    std::vector<int> changes;
    drone.onWeaponChanged.AddListener([&](std::int32_t i) { changes.push_back(i); });
    Wake(drone);
    ShootingWeapon& gun0 = *drone.weapons[0].get();
    ShootingWeapon& gun1 = *drone.weapons[1].get();
    // Waking raises the event once for the starting weapon, before any switch.
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_TRUE(gun0.gameObject().activeSelf());
    EXPECT_FALSE(gun1.gameObject().activeSelf());

    // Empty the magazine: the reload starts, then the weapon is switched away halfway through it.
    input.Press("Fire1");
    // Three rounds with no delay are used up within four steps, and the empty magazine starts the
    // reload by itself.
    Step(4);
    input.Release("Fire1");
    ASSERT_TRUE(gun0.isReloading());
    Step(5);
    const float reloadedSoFar = gun0._timeSinceReloading();
    drone.SetCurrentWeapon(1);
    EXPECT_EQ(index.value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(gun0.gameObject().activeSelf());
    EXPECT_TRUE(gun1.gameObject().activeSelf());
    Step(50);
    EXPECT_TRUE(gun0.isReloading());
    // A reload that went on while the gun was switched off would have changed this time.
    EXPECT_FLOAT_EQ(gun0._timeSinceReloading(), reloadedSoFar);

    // The fire button now drives weapon 1 only.
    const int shots0 = muzzles[0]->fired;
    input.Press("Fire1");
    Step();
    input.Release("Fire1");
    Step(3);
    EXPECT_EQ(muzzles[1]->fired, 1);
    EXPECT_EQ(muzzles[0]->fired, shots0);

    // Back to weapon 0: its reload resumes where it stopped.
    drone.SetCurrentWeapon(0);
    // Waits for the rest only, plus 0.05 s of margin. If 0.1 s were already done this would be
    // 0.45 s, too short for a reload that began again from zero.
    StepSeconds(0.5 - reloadedSoFar + 0.05);
    EXPECT_FALSE(gun0.isReloading());
    EXPECT_EQ(gun0.currentBullets(), 3);
}

TEST_F(PlayerDroneTest, AnIndexOutsideTheWeaponsIsRefusedWithOneWarning) {
    PlayerDrone& drone = MakeDrone({GunSetup{}, GunSetup{}});
    int changes = 0;
    drone.onWeaponChanged.AddListener([&](std::int32_t) { ++changes; });
    Wake(drone);
    // One index just past the end, one below zero and one far out; the three refusals share one
    // warning.
    for (int bad : {2, -1, 7}) drone.SetCurrentWeapon(bad);
    EXPECT_EQ(drone.currentWeaponIndex.value(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(drone.weapons[0]->gameObject().activeSelf());
    EXPECT_EQ(log().CountContaining("outside its 2 weapons"), 1);
}

TEST_F(PlayerDroneTest, AnAuthoredIndexOutsideTheWeaponsSelectsNoneAndFiresNothing) {
    PlayerDrone& other = MakeDrone({GunSetup{}});
    // Written straight to the field before waking, so SetCurrentWeapon has no chance to refuse it.
    other.currentWeaponIndex = 3;
    Wake(other);
    EXPECT_EQ(other.currentWeapon(), nullptr);
    EXPECT_FALSE(other.weapons[0]->gameObject().activeSelf());
    input.Click("Fire1");
    Step(3);
    EXPECT_EQ(muzzles[0]->fired, 0);
    EXPECT_EQ(log().CountContaining("outside its 1 weapons"), 1);
}

TEST_F(PlayerDroneTest, TheAimRayMovesTheCrosshairToItsHitAndLeavesItOnAMiss) {
    PlayerDrone& drone = MakeDrone();
    GameObject& camera = CreateObject("camera");
    GameObject& crosshair = CreateObject("crosshair");
    crosshair.transform().position({5, 5, 5});
    drone.origin = Game::TransformReference(Ref<Transform>(&camera.transform()));
    drone.crosshairPoint = Game::TransformReference(Ref<Transform>(&crosshair.transform()));
    drone.maxDistance = 50.0f;
    GameObject& wall = CreateObject("wall");
    wall.transform().position({0, 0, 20});
    wall.AddComponent<BoxCollider>().size({10, 10, 1});
    Wake(drone);
    Step(2);
    // The wall is centred at 20 and is 1 deep, so its near face is at 19.5.
    EXPECT_NEAR(crosshair.transform().position().z, 19.5f, 1e-3);
    EXPECT_NEAR(crosshair.transform().position().x, 0.0f, 1e-3);

    // Turned away from the wall: the crosshair stays where it last was.
    camera.transform().rotation(math::Euler({0, 90, 0}));
    Step(2);
    EXPECT_NEAR(crosshair.transform().position().z, 19.5f, 1e-3);
    // Out of range: missed as well.
    camera.transform().rotation(math::Euler({0, 0, 0}));
    // From z = -40 the near face is 59.5 away, beyond the 50 of maxDistance.
    camera.transform().position({0, 0, -40});
    Step(2);
    EXPECT_NEAR(crosshair.transform().position().z, 19.5f, 1e-3);
    // Shows that the ray followed the camera, so the unmoved crosshair comes from a miss and not
    // from a stale ray.
    EXPECT_EQ(drone.ray.origin.z, -40.0f);
}

TEST_F(PlayerDroneTest, ASecondDroneRemovesItselfAndTheFirstStaysTheInstance) {
    PlayerDrone& first = MakeDrone();
    Wake(first);
    PlayerDrone& second = MakeDrone();
    Wake(second);
    // Lets the second drone's removal take effect before the instance is read.
    Step();
    EXPECT_EQ(PlayerDrone::Instance(), &first);
}

}  // namespace
}  // namespace drone_test
