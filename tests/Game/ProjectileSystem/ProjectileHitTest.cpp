/*
 * Checks a blast that deals damage and pushes bodies around it when a pool spawns it. Most tests
 * make a pool of blasts, place units or bodies near the origin, spawn one there and read the
 * health lost straight after, with no step in between, so the damage has to fall inside the Spawn
 * call. The push test steps once before it reads the velocity, and the falloff test calls the
 * formula directly.
 */
#include "Game/ProjectileSystem/ProjectileHit.h"

#include <gtest/gtest.h>

#include "Game/Combat/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::Health;
using Game::ObjectPoolingSystem::PoolSO;
using Game::ProjectileSystem::ProjectileHit;
using platform::Vector3;

// A layer index, not a mask: objects take it as it is, while the blast's mask needs it shifted
// into a bit.
constexpr int kUnitLayer = 9;

class ProjectileHitTest : public combat_test::CombatTest {
protected:
    // A pool of blasts of damage 100 and radius 4 that consider the unit layer only.
    PoolSO& CreateBlastPool(int amount = 2, Game::MultiOptionFloat damage = 100.0f) {
        platform::GameObject& t = CreateTemplate("blast");
        auto& hit = t.AddComponent<ProjectileHit>();
        hit.m_Damage = damage;
        hit.m_DamageRadius = 4.0f;
        hit.m_explosionForce = 500.0f;
        // One bit per layer: 1 << 9 sets bit 9 alone, so a unit on layer 3 is passed over even
        // when it stands close enough to be hurt.
        hit.m_damageableLayerMask.value = 1 << kUnitLayer;
        return CreatePool(hit, amount, "blasts");
    }

    // A unit with a sphere collider of radius 0.5 centred at `position`.
    Health& CreateUnit(Vector3 position, int layer = kUnitLayer, float maximum = 1000.0f) {
        // Built inactive and switched on last, so that activation already sees the layer, the
        // collider and the final maximum; Lost() counts down from that maximum.
        platform::GameObject& g = CreateInactive("unit");
        g.layer(layer);
        g.transform().position(position);
        g.AddComponent<platform::SphereCollider>();
        Health& h = g.AddComponent<Health>();
        h.m_maxHealth = maximum;
        g.SetActive(true);
        return h;
    }

    // Equals the damage taken only while the unit started at full health and nothing has healed
    // it.
    float Lost(const Health& h) const { return h.maxHealth() - h.currentHealth(); }
};

// Damage is 100 * (1 - distance / 4), measured to the collider's nearest point and not to its
// centre: distance 1 gives 75, distance 3 gives 25, and a collider around the centre counts as 0
// and takes all 100. The unit at height 6 is still 5.5 away, and the one on layer 3 is as close as
// `near` but masked out.
TEST_F(ProjectileHitTest, DamageFallsOffLinearlyWithTheDistanceToTheNearestPoint) {
    PoolSO& blasts = CreateBlastPool();
    Health& near = CreateUnit(Vector3(1.5f, 0, 0));        // nearest point 1 from the centre
    Health& far = CreateUnit(Vector3(0, 0, -3.5f));        // nearest point 3 from the centre
    Health& inside = CreateUnit(Vector3(0, 0.2f, 0));      // contains the centre
    Health& beyond = CreateUnit(Vector3(0, 6.0f, 0));      // out of the radius
    Health& otherLayer = CreateUnit(Vector3(-1.5f, 0, 0), 3);

    ASSERT_NE(blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity()), nullptr);
    EXPECT_NEAR(Lost(near), 75.0f, 0.1f);
    EXPECT_NEAR(Lost(far), 25.0f, 0.1f);
    EXPECT_FLOAT_EQ(Lost(inside), 100.0f);
    EXPECT_FLOAT_EQ(Lost(beyond), 0.0f);
    EXPECT_FLOAT_EQ(Lost(otherLayer), 0.0f);
}

TEST_F(ProjectileHitTest, DealsItsDamageOncePerSpawnWithTheSameDraw) {
    // A pool of one forces the second spawn to reuse the same blast, which is what lets its two
    // damage amounts be compared.
    PoolSO& blasts = CreateBlastPool(1, Game::RandomFloatBetweenTwoConstants(10.0f, 90.0f));
    Health& unit = CreateUnit(Vector3(0, 0, 0));
    platform::GameObject* effect = blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    ASSERT_NE(effect, nullptr);
    const float first = Lost(unit);
    EXPECT_GE(first, 10.0f);
    EXPECT_LE(first, 90.0f);
    // The blast is still active during these steps and must not hurt the unit again.
    Step(5);
    EXPECT_FLOAT_EQ(Lost(unit), first);

    // Hands the only blast back; until then the pool has nothing left to spawn.
    effect->GetComponent<ProjectileHit>()->Dump();
    ASSERT_NE(blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity()), nullptr);
    // Exactly twice the first loss, which holds only if the random amount is drawn once and kept
    // across spawns.
    EXPECT_FLOAT_EQ(Lost(unit), 2 * first);
}

// The crate has no Health, so the push must reach bodies that cannot be damaged. It stands on the
// x axis, so the force should show in x alone.
TEST_F(ProjectileHitTest, PushesRigidBodiesAwayFromTheCentre) {
    PoolSO& blasts = CreateBlastPool();
    platform::GameObject& crate = CreateInactive("crate");
    crate.layer(kUnitLayer);
    crate.transform().position(Vector3(2, 0, 0));
    crate.AddComponent<platform::BoxCollider>();
    auto& body = crate.AddComponent<platform::Rigidbody>();
    // With gravity on, a single step would already give a downward speed far beyond the 1e-3
    // allowed in y.
    body.useGravity(false);
    crate.SetActive(true);

    blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    Step();
    EXPECT_GT(body.velocity().x, 0.1f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f);
}

// Sphere and box both touch the blast's centre and belong to the same Health, so it takes 100
// twice. The turret's sphere lies there too and would make it 300 if it counted.
TEST_F(ProjectileHitTest, EveryColliderOnTheDamageableObjectCounts) {
    PoolSO& blasts = CreateBlastPool();
    platform::GameObject& g = CreateInactive("tank");
    g.layer(kUnitLayer);
    g.AddComponent<platform::SphereCollider>();
    auto& second = g.AddComponent<platform::BoxCollider>();
    second.center(Vector3(0, 0, 0.5f));
    Health& h = g.AddComponent<Health>();
    h.m_maxHealth = 1000.0f;
    // A collider on a child without a Health of its own is ignored.
    platform::GameObject& turret = CreateObject("turret", &g.transform());
    turret.layer(kUnitLayer);
    turret.AddComponent<platform::SphereCollider>();
    g.SetActive(true);

    blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    EXPECT_FLOAT_EQ(Lost(h), 200.0f);
}

TEST_F(ProjectileHitTest, HandlesAtMostThirtyColliders) {
    PoolSO& blasts = CreateBlastPool();
    std::vector<Health*> units;
    // A 6 by 6 grid spaced 0.05 apart. The farthest unit is at (0.25, 0.25), about 0.35 from the
    // centre and within its own radius of 0.5, so distance spares none of the 36 and only the
    // limit leaves six unhurt. Which six is not checked.
    for (int i = 0; i < 36; ++i)
        units.push_back(&CreateUnit(Vector3(0.05f * static_cast<float>(i % 6), 0.05f * static_cast<float>(i / 6), 0)));
    platform::GameObject* effect = blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    int hurt = 0;
    for (Health* h : units) hurt += Lost(*h) > 0.0f ? 1 : 0;
    EXPECT_EQ(hurt, 30);
    EXPECT_EQ(effect->GetComponent<ProjectileHit>()->damageableCount(), 30);
}

TEST_F(ProjectileHitTest, FalloffStaysWithinZeroAndOne) {
    struct Case {
        float distance;
        float radius;
        float expected;
    };
    // Past the radius the plain formula would go negative (4.001 of 4), so the result stops at 0.
    // A radius of 0 cannot be divided by: the centre itself gives 1 and any other distance 0.
    for (const Case& c : {Case{0, 4, 1}, Case{1, 4, 0.75f}, Case{4, 4, 0}, Case{4.001f, 4, 0}, Case{0, 0, 1},
                          Case{0.5f, 0, 0}}) {
        EXPECT_FLOAT_EQ(ProjectileHit::Falloff(c.distance, c.radius), c.expected) << c.distance << " / " << c.radius;
    }
}

TEST_F(ProjectileHitTest, AUnitKilledByTheBlastDiesOnce) {
    PoolSO& blasts = CreateBlastPool();
    Health& h = CreateUnit(Vector3(0, 0, 0), kUnitLayer, 50.0f);
    int deaths = 0;
    h.onDeath.AddListener([&deaths, &h] {
        ++deaths;
        platform::Destroy(h.gameObject());
    });
    // Both blasts go off before the next step. The first takes 100 from 50 health and kills; the
    // second must not raise the death event again.
    blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    blasts.Spawn(Vector3(0, 0, 0), platform::math::Identity());
    EXPECT_EQ(deaths, 1);
    Step();
}

}  // namespace
