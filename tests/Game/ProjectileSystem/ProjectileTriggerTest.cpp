/*
 * Checks a trigger zone that reports projectiles entering and leaving it and can send them back to
 * their pool. Each test fires a bullet along z at a zone centred at z 5. The listeners added by
 * CreateZone write both events into `seen`, so order, count and the reported projectile can be
 * compared after the steps.
 */
#include "Game/ProjectileSystem/ProjectileTrigger.h"

#include <gtest/gtest.h>

#include "Game/ProjectileSystem/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::ObjectPoolingSystem::PoolSO;
using Game::ProjectileSystem::Projectile;
using Game::ProjectileSystem::ProjectileTrigger;
using platform::Vector3;

class ProjectileTriggerTest : public combat_test::CombatTest {
protected:
    PoolSO& MakeProjectiles() {
        platform::GameObject& t = CreateTemplate("bullet");
        t.AddComponent<platform::SphereCollider>().radius(0.1f);
        // Without gravity the bullet keeps to the z axis and meets the zone at a known place.
        t.AddComponent<platform::Rigidbody>().useGravity(false);
        auto& p = t.AddComponent<Projectile>();
        p._moveSpeed = 10.0f;
        return CreatePool(p, 2, "bullets");
    }

    ProjectileTrigger& CreateZone(Vector3 position) {
        platform::GameObject& g = CreateObject("zone");
        g.transform().position(position);
        auto& box = g.AddComponent<platform::BoxCollider>();
        // 2 deep around z 5, so the zone reaches from z 4 to z 6.
        box.size(Vector3(4, 4, 2));
        box.isTrigger(true);
        auto& zone = g.AddComponent<ProjectileTrigger>();
        zone.onEnter.AddListener([this](Projectile* p) { seen.push_back({"enter", p}); });
        zone.onExit.AddListener([this](Projectile* p) { seen.push_back({"exit", p}); });
        return zone;
    }

    // What the zone reported, in order, filled by the listeners during the steps.
    std::vector<std::pair<std::string, Projectile*>> seen;
};

TEST_F(ProjectileTriggerTest, ReportsAProjectileEnteringAndLeaving) {
    PoolSO& pool = MakeProjectiles();
    CreateZone(Vector3(0, 0, 5));
    // Something that is not a projectile passes through as well.
    platform::GameObject& rock = CreateObject("rock");
    // The rock starts inside the zone, so a report for anything but a projectile would show up as
    // an extra entry.
    rock.AddComponent<platform::SphereCollider>();
    rock.AddComponent<platform::Rigidbody>().useGravity(false);
    rock.transform().position(Vector3(0, 0, 5));

    platform::GameObject* shot = pool.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    ASSERT_NE(shot, nullptr);
    Projectile* p = shot->GetComponent<Projectile>();
    Step(100);
    // Exactly one pair: repeated reports while the bullet stays inside would raise the count.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("enter"), p));
    EXPECT_EQ(seen[1], std::make_pair(std::string("exit"), p));
}

TEST_F(ProjectileTriggerTest, DumpBoundToEnterReturnsTheProjectile) {
    PoolSO& pool = MakeProjectiles();
    ProjectileTrigger& zone = CreateZone(Vector3(0, 0, 5));
    // Binds the zone's own method by name, as authored content does; the event passes it the
    // projectile that entered.
    ASSERT_TRUE(zone.onEnter.AddPersistentListener(zone, "Dump"));
    platform::GameObject* shot = pool.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    Projectile* p = shot->GetComponent<Projectile>();
    Step(100);
    EXPECT_TRUE(p->isInPool());
    EXPECT_EQ(pool.itemsPooled(), 2);
    // The bullet stays where it was taken, at the near face at z 4. The tolerance covers its
    // radius of 0.1 and one step of 0.2.
    EXPECT_NEAR(p->transform().position().z, 4.0f, 0.3f);
    // A projectile already in its pool is left alone.
    zone.Dump(p);
    zone.Dump(nullptr);
    EXPECT_EQ(pool.itemsPooled(), 2);
}

TEST_F(ProjectileTriggerTest, FilterAppliesBeforeReporting) {
    PoolSO& pool = MakeProjectiles();
    ProjectileTrigger& zone = CreateZone(Vector3(0, 0, 5));
    // No bullet is given this tag, so the zone must drop it before either event is raised.
    zone.targetTag = Game::OptionalString(std::string("Missile"));
    pool.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    Step(100);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
