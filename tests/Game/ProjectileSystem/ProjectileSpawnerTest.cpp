/*
 * Checks that firing a muzzle takes one object from its pool and places it at the muzzle's
 * position and rotation, on the muzzle's layer unless told otherwise. Each test makes a pool and a
 * muzzle bound to it, fires, and then looks up what is active in the scene, since the tests get no
 * object back from Fire.
 */
#include "Game/ProjectileSystem/ProjectileSpawner.h"

#include <gtest/gtest.h>

#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using Game::ProjectileSystem::ProjectileSpawner;
using platform::Vector3;

class ProjectileSpawnerTest : public combat_test::CombatTest {
protected:
    PoolSO& MakePool(int amount) {
        platform::GameObject& t = CreateTemplate("shell");
        // Differs from the muzzle's layer 8, so the layer of a spawned object shows which of the
        // two decided it.
        t.layer(2);
        auto& poolable = t.AddComponent<PoolableObjectBehaviour>();
        return CreatePool(poolable, amount, "shells");
    }

    ProjectileSpawner& CreateMuzzle(PoolSO& pool, int layer) {
        platform::GameObject& g = CreateObject("muzzle");
        g.layer(layer);
        g.transform().SetPositionAndRotation(Vector3(1, 2, 3), platform::math::Euler(0, 45, 0));
        auto& spawner = g.AddComponent<ProjectileSpawner>();
        spawner._projectile = &pool;
        return spawner;
    }

    // Objects waiting in the pool are inactive and do not turn up in the search; comparing pools
    // leaves out objects that belong to another one.
    std::vector<platform::GameObject*> Spawned(PoolSO& pool) {
        std::vector<PoolableObjectBehaviour*> active;
        engine().FindObjectsOfType(active);
        std::vector<platform::GameObject*> out;
        for (auto* p : active)
            if (p->pool() == &pool) out.push_back(&p->gameObject());
        return out;
    }
};

TEST_F(ProjectileSpawnerTest, SpawnsAtTheMuzzleWithTheMuzzlesLayer) {
    PoolSO& pool = MakePool(2);
    ProjectileSpawner& muzzle = CreateMuzzle(pool, 8);
    muzzle.Fire();
    auto spawned = Spawned(pool);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform().position(), Vector3(1, 2, 3));
    // Compares by the angle between the rotations, which tolerates rounding in the quaternion's
    // components.
    EXPECT_NEAR(platform::math::Angle(spawned[0]->transform().rotation(), platform::math::Euler(0, 45, 0)), 0, 1e-3f);
    EXPECT_EQ(spawned[0]->layer(), 8);
}

TEST_F(ProjectileSpawnerTest, KeepsTheTemplatesLayerWhenAskedTo) {
    PoolSO& pool = MakePool(2);
    ProjectileSpawner& muzzle = CreateMuzzle(pool, 8);
    muzzle.setLayerOfSpawnedObjects = false;
    muzzle.Fire();
    auto spawned = Spawned(pool);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->layer(), 2);
}

TEST_F(ProjectileSpawnerTest, EmptyPoolFiresNothing) {
    PoolSO& pool = MakePool(2);
    ProjectileSpawner& muzzle = CreateMuzzle(pool, 8);
    // Two shots empty the pool; the other three find nothing and must pass without growing it or
    // failing.
    for (int i = 0; i < 5; ++i) muzzle.Fire();
    EXPECT_EQ(Spawned(pool).size(), 2u);
    EXPECT_EQ(pool.itemsPooled(), 0);
}

}  // namespace
