// The two AI triggers: AIWeapon (fires while its searcher has a target) and DroneShooterWeapon (fires
// while a target transform is in range).
#include <gtest/gtest.h>

#include "Game/Combat/CombatTarget.h"
#include "Game/WeaponSystem/AIWeapon.h"
#include "Game/WeaponSystem/DroneShooterWeapon.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::WeaponSystem::AIWeapon;
using Game::WeaponSystem::DroneShooterWeapon;
using Game::WeaponSystem::FireMode;
using Game::WeaponSystem::ShootingWeapon;
using platform::Vector3;

// A layer index: enemies take it as it is, while searchers take the mask 1 << 9 = 512.
constexpr int kEnemyLayer = 9;

class AITriggerTest : public combat_test::CombatTest {
protected:
    // The host is off while the weapon is set up, so the weapon first becomes active with its
    // fields filled in. The host is left on, so callers switch it off again before adding a
    // trigger component.
    ShootingWeapon& CreateWeapon(platform::GameObject& host) {
        host.SetActive(false);
        ShootingWeapon& w = host.AddComponent<ShootingWeapon>();
        w.fireMode = FireMode::Continous;
        // Far more than the few frames of a test can use up, so a silent weapon means a released
        // trigger and not an empty magazine.
        w.maxBullets = 1000;
        w.onFired.AddListener([this] { ++shots; });
        host.SetActive(true);
        return w;
    }

    platform::GameObject& CreateEnemy(Vector3 position) {
        platform::GameObject& g = CreateObject("enemy");
        g.layer(kEnemyLayer);
        g.transform().position(position);
        g.AddComponent<platform::SphereCollider>();
        g.AddComponent<Game::Combat::CombatTarget>();
        return g;
    }

    // Adds up the shots of every weapon made by CreateWeapon and is not reset within a test, so
    // later checks compare against a saved count.
    int shots = 0;
};

TEST_F(AITriggerTest, AIWeaponHoldsTheTriggerExactlyWhileThereIsATarget) {
    platform::GameObject& turret = CreateObject("turret");
    auto& searcher = CreateSearcher(turret, 20.0f, 1 << kEnemyLayer);
    ShootingWeapon& weapon = CreateWeapon(turret);
    turret.SetActive(false);
    AIWeapon& ai = turret.AddComponent<AIWeapon>();
    ai.m_targetSearcher = &searcher;
    ai.m_weapon = &weapon;
    turret.SetActive(true);

    Step(5);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(weapon.isTriggerDown());

    platform::GameObject& enemy = CreateEnemy(Vector3(0, 0, 10));
    Step(5);
    EXPECT_TRUE(weapon.isTriggerDown());
    // A lower bound, as some of the five frames may pass before the target is found or between
    // shots.
    EXPECT_GE(shots, 3);

    // Fire(false) comes every frame without a target: the held trigger is released.
    enemy.SetActive(false);
    Step(2);
    EXPECT_FALSE(weapon.isTriggerDown());
    // Saved only after the release is confirmed, so a shot fired while the target was being lost
    // does not count against the check below.
    const int afterRelease = shots;
    Step(5);
    EXPECT_EQ(shots, afterRelease);
}

TEST_F(AITriggerTest, AIWeaponThatMayNotFireLeavesTheWeaponAlone) {
    platform::GameObject& turret = CreateObject("turret");
    auto& searcher = CreateSearcher(turret, 20.0f, 1 << kEnemyLayer);
    ShootingWeapon& weapon = CreateWeapon(turret);
    turret.SetActive(false);
    AIWeapon& ai = turret.AddComponent<AIWeapon>();
    ai.m_targetSearcher = &searcher;
    ai.m_weapon = &weapon;
    turret.SetActive(true);
    platform::GameObject& enemy = CreateEnemy(Vector3(0, 0, 10));
    Step(3);
    // Without a held trigger the rest would prove nothing, so the test stops here.
    ASSERT_TRUE(weapon.isTriggerDown());

    // Switched off while firing: no Fire(false) is sent, so the weapon keeps firing by its own rules.
    ai.CanFire(false);
    // Must follow CanFire(false); a frame with firing allowed and no target would release the
    // trigger.
    enemy.SetActive(false);
    const int before = shots;
    Step(5);
    EXPECT_TRUE(weapon.isTriggerDown());
    EXPECT_GT(shots, before);

    ai.CanFire(true);
    Step(2);
    EXPECT_FALSE(weapon.isTriggerDown());
}

TEST_F(AITriggerTest, DroneShooterFiresWithinRangeInclusive) {
    struct Case {
        float distance;
        bool fires;
    };
    // 10 and 10.01 sit on either side of the inclusive limit. The test sets no range, so the limit
    // comes from the component itself. Drones of earlier rounds stay in the scene, each tied to
    // its own weapon and target.
    for (const Case& c : {Case{10.0f, true}, Case{10.01f, false}, Case{3.0f, true}}) {
        platform::GameObject& drone = CreateObject("drone");
        // Both objects share x = 100, so their distance is c.distance alone, and a range measured
        // from the origin would fail the firing cases.
        drone.transform().position(Vector3(100, 0, 0));
        platform::GameObject& target = CreateObject("target");
        target.transform().position(Vector3(100, 0, c.distance));
        ShootingWeapon& weapon = CreateWeapon(drone);
        drone.SetActive(false);
        auto& shooter = drone.AddComponent<DroneShooterWeapon>();
        shooter.weapon = &weapon;
        shooter.target = platform::Ref<platform::Transform>(&target.transform());
        drone.SetActive(true);

        weapon.Fire(true);  // held down beforehand: out of range the shooter releases it
        Step();
        EXPECT_EQ(weapon.isTriggerDown(), c.fires) << c.distance;
    }
}

TEST_F(AITriggerTest, DroneShooterThatMayNotFireDoesNotReleaseTheWeapon) {
    platform::GameObject& drone = CreateObject("drone");
    platform::GameObject& target = CreateObject("target");
    // Well beyond the limit of 10, where a shooter that may fire would release the trigger.
    target.transform().position(Vector3(0, 0, 50));
    ShootingWeapon& weapon = CreateWeapon(drone);
    drone.SetActive(false);
    auto& shooter = drone.AddComponent<DroneShooterWeapon>();
    shooter.weapon = &weapon;
    shooter.target = platform::Ref<platform::Transform>(&target.transform());
    drone.SetActive(true);
    // Comes before the first Step, so no frame runs with firing allowed.
    shooter.CanFire(false);
    weapon.Fire(true);
    Step(3);
    EXPECT_TRUE(weapon.isTriggerDown());
}

}  // namespace
