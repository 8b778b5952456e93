/*
 * Checks how a hit effect is chosen from the struck object's surface and taken from a pool. The
 * fixture builds a table of surface-to-pool rows plus a default pool, and the tests call Spawn and
 * then read how far the pools have drained. The fixture's pools start with two items, so a drop in
 * a pool's count shows which row was chosen. Counts add up within a test, so later expectations
 * include the earlier spawns.
 */
#include "Game/WeaponSystem/HitEffectSpawner.h"

#include <gtest/gtest.h>

#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/SurfaceSystem/Surface.h"
#include "platform/physics/BoxCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using Game::SurfaceSystem::Surface;
using Game::SurfaceSystem::SurfaceDataSO;
using Game::WeaponSystem::HitEffectSpawner;
using Game::WeaponSystem::SurfaceHitEffect;
using platform::Vector3;

class HitEffectTest : public combat_test::CombatTest {
protected:
    HitEffectTest() {
        // These assets serve purely as identities to match rows against. Water gets no row below,
        // which makes it the known-but-unlisted surface that must take the default.
        dirt = &engine().CreateAsset<SurfaceDataSO>();
        metal = &engine().CreateAsset<SurfaceDataSO>();
        water = &engine().CreateAsset<SurfaceDataSO>();
        dust = &MakePool("dust");
        sparks = &MakePool("sparks");
        otherSparks = &MakePool("other sparks");
        fallback = &MakePool("fallback");
        spawner = &CreateObject("fx").AddComponent<HitEffectSpawner>();
        spawner->hitEffect.m_default = fallback;
        AddRow(dirt, dust);
        AddRow(metal, sparks);
        AddRow(metal, otherSparks);  // never used: the first row for metal wins
    }

    // Used() subtracts from a literal 2, so a pool it reports on must keep the default amount.
    PoolSO& MakePool(const std::string& name, int amount = 2) {
        platform::GameObject& t = CreateTemplate(name);
        return CreatePool(t.AddComponent<PoolableObjectBehaviour>(), amount, name);
    }
    void AddRow(SurfaceDataSO* surface, PoolSO* pool) {
        SurfaceHitEffect row;
        row.m_surface = surface;
        row.m_effect = pool;
        spawner->hitEffect.m_hitEffects.push_back(row);
    }
    // A null surface and withSurface = false are different cases: the first adds a Surface whose
    // m_data is null, the second adds no Surface component.
    platform::GameObject& CreateStruck(SurfaceDataSO* surface, bool withSurface = true) {
        platform::GameObject& g = CreateObject("struck");
        g.AddComponent<platform::BoxCollider>();
        if (withSurface) g.AddComponent<Surface>().m_data = surface;
        return g;
    }
    // How many effects each pool has handed out: dust, sparks, other sparks, fallback.
    std::vector<int> Used() const {
        // For example, after one hit on metal the sparks pool holds 1 of its 2 items, so the
        // result is {0, 1, 0, 0}.
        return {2 - dust->itemsPooled(), 2 - sparks->itemsPooled(), 2 - otherSparks->itemsPooled(),
                2 - fallback->itemsPooled()};
    }

    SurfaceDataSO* dirt = nullptr;
    SurfaceDataSO* metal = nullptr;
    SurfaceDataSO* water = nullptr;
    PoolSO* dust = nullptr;
    PoolSO* sparks = nullptr;
    PoolSO* otherSparks = nullptr;
    PoolSO* fallback = nullptr;
    HitEffectSpawner* spawner = nullptr;
};

TEST_F(HitEffectTest, SurfaceChoosesTheEffectAndTheFirstMatchingRowWins) {
    const platform::Quaternion r = platform::math::Identity();
    platform::GameObject& onMetal = CreateStruck(metal);
    // The three spawns in this test pass a Collider, a GameObject and a Surface in turn, so each
    // way of naming the struck object must reach the same lookup.
    spawner->Spawn(onMetal.GetComponent<platform::Collider>(), Vector3(1, 2, 3), r);
    EXPECT_EQ(Used(), (std::vector<int>{0, 1, 0, 0}));
    spawner->Spawn(&CreateStruck(dirt), Vector3(0, 0, 0), r);
    EXPECT_EQ(Used(), (std::vector<int>{1, 1, 0, 0}));
    // This takes the second and last item from sparks. otherSparks stays at 0 because the lookup
    // stops at the first metal row.
    spawner->Spawn(CreateStruck(metal).GetComponent<Surface>(), Vector3(0, 0, 0), r);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(HitEffectTest, UnknownOrMissingSurfaceTakesTheDefault) {
    const platform::Quaternion r = platform::math::Identity();
    spawner->Spawn(CreateStruck(water).GetComponent<platform::Collider>(), Vector3(0, 0, 0), r);
    spawner->Spawn(CreateStruck(nullptr, false).GetComponent<platform::Collider>(), Vector3(0, 0, 0), r);
    EXPECT_EQ(Used(), (std::vector<int>{0, 0, 0, 2}));
    // The Surface must be on the struck object itself, not on its parent.
    platform::GameObject& parent = CreateStruck(metal);
    platform::GameObject& child = CreateObject("child", &parent.transform());
    // The two spawns above already emptied the fallback pool, so its count stays at 0 here. The
    // untouched sparks pool shows that the parent's metal was not used.
    spawner->Spawn(&child, Vector3(0, 0, 0), r);
    EXPECT_EQ(fallback->itemsPooled(), 0);
    EXPECT_EQ(sparks->itemsPooled(), 2);
}

TEST_F(HitEffectTest, EmptyPoolSpawnsNothingAndDoesNotFallBack) {
    const platform::Quaternion r = platform::math::Identity();
    platform::GameObject& onDirt = CreateStruck(dirt);
    // The dust pool holds two items, so the third pass finds it empty. The fallback count stays at
    // 0: the default stands in for a missing row, not for a drained pool.
    for (int i = 0; i < 3; ++i) spawner->Spawn(&onDirt, Vector3(0, 0, 0), r);
    EXPECT_EQ(Used(), (std::vector<int>{2, 0, 0, 0}));
}

TEST_F(HitEffectTest, SurfaceWithoutAssetMatchesARowWithoutOne) {
    PoolSO& blank = MakePool("blank");
    // The null row is compared like the others, so a Surface with null m_data matches it and takes
    // one of the two blank items instead of the default.
    AddRow(nullptr, &blank);
    spawner->Spawn(CreateStruck(nullptr).GetComponent<Surface>(), Vector3(0, 0, 0), platform::math::Identity());
    EXPECT_EQ(blank.itemsPooled(), 1);
    EXPECT_EQ(fallback->itemsPooled(), 2);
}

TEST_F(HitEffectTest, EffectIsPlacedWhereAsked) {
    const platform::Quaternion r = platform::math::Euler(0, 90, 0);
    platform::GameObject* before = nullptr;
    spawner->Spawn(&CreateStruck(dirt), Vector3(4, 5, 6), r);
    std::vector<PoolableObjectBehaviour*> active;
    engine().FindObjectsOfType(active);
    // The effect is recognised by its pool, since Spawn's result is not used here. Despite its
    // name, before holds the effect found after the spawn.
    for (auto* e : active)
        if (e->pool() == dust) before = &e->gameObject();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->transform().position(), Vector3(4, 5, 6));
    // The rotation is compared as an angle with a small tolerance, because rounding can make the
    // quaternion components differ slightly.
    EXPECT_NEAR(platform::math::Angle(before->transform().rotation(), r), 0.0f, 1e-3f);
}

}  // namespace
