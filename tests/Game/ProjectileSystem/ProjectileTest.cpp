/*
 * Checks a pooled projectile through its whole flight: moving, steering, striking and going back
 * to its pool. The constructor prepares two effect pools, CreateProjectilePool wires them to a hit
 * effect spawner and builds the bullets, and Fire spawns one. Tests then step the physics, or hand
 * the projectile a collision directly, and read the outcome from its transform, its pool state and
 * the number of effects left in each pool.
 */
#include "Game/ProjectileSystem/Projectile.h"

#include <gtest/gtest.h>

#include "Game/Combat/CombatTarget.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/SurfaceSystem/Surface.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using Game::ProjectileSystem::Projectile;
using Game::ProjectileSystem::ProjectileType;
using platform::Quaternion;
using platform::Vector3;

// Searchers look for this layer only, as the bit 1 << 9, so walls and bullets are not taken for
// targets.
constexpr int kTargetLayer = 9;

class ProjectileTest : public combat_test::CombatTest {
protected:
    // Both effect pools hold 4, so a count of 3 after a hit tells which of them supplied the
    // effect.
    ProjectileTest() {
        platform::GameObject& e = CreateTemplate("spark");
        effects_ = &CreatePool(e.AddComponent<PoolableObjectBehaviour>(), 4, "sparks");
        platform::GameObject& s = CreateTemplate("metal spark");
        metalEffects_ = &CreatePool(s.AddComponent<PoolableObjectBehaviour>(), 4, "metal sparks");
        metal_ = &engine().CreateAsset<Game::SurfaceSystem::SurfaceDataSO>();
    }

    // A pool of projectiles flying at 10 units per second; the hit effect spawner lives in the scene.
    PoolSO& CreateProjectilePool(ProjectileType type, float rotateSpeed = 0.0f, Game::AI::TargetSearcher* searcher = nullptr) {
        // The spawner maps the metal surface to the metal sparks and falls back to the plain
        // sparks for everything else.
        platform::GameObject& fx = CreateObject("hit effects");
        auto& spawner = fx.AddComponent<Game::WeaponSystem::HitEffectSpawner>();
        spawner.hitEffect.m_default = effects_;
        Game::WeaponSystem::SurfaceHitEffect row;
        row.m_effect = metalEffects_;
        row.m_surface = metal_;
        spawner.hitEffect.m_hitEffects.push_back(row);

        platform::GameObject& t = CreateTemplate("bullet");
        auto& sphere = t.AddComponent<platform::SphereCollider>();
        sphere.radius(0.1f);
        auto& body = t.AddComponent<platform::Rigidbody>();
        // At 10 units per second a bullet covers 0.2 units per step, its own diameter; continuous
        // detection also catches contacts that fall between two steps.
        body.collisionDetectionMode(platform::CollisionDetectionMode::ContinuousDynamic);
        auto& p = t.AddComponent<Projectile>();
        p._projectileType = type;
        p._moveSpeed = 10.0f;
        p._rotateSpeed = rotateSpeed;
        p._hitEffect = &spawner;
        p.searcher = searcher;
        return CreatePool(p, 3, "bullets");
    }

    // The pool holds three bullets, so a test can have at most three in flight before Spawn comes
    // back empty.
    Projectile& Fire(PoolSO& pool, Vector3 position, Quaternion rotation = platform::math::Identity()) {
        platform::GameObject* g = pool.Spawn(position, rotation);
        EXPECT_NE(g, nullptr);
        return *g->GetComponent<Projectile>();
    }

    // A target on the target layer with an aim point at its origin.
    platform::GameObject& CreateTarget(Vector3 position) {
        platform::GameObject& g = CreateObject("target");
        g.layer(kTargetLayer);
        g.transform().position(position);
        auto& trigger = g.AddComponent<platform::SphereCollider>();
        trigger.isTrigger(true);  // found by the search, never struck
        g.AddComponent<Game::Combat::CombatTarget>();
        return g;
    }

    // With a null `surface` the wall gets no Surface component at all, which is the case for the
    // default effect. The wall is 0.5 deep, so one at z 5 has its near face at z 4.75.
    platform::GameObject& CreateWall(Vector3 position, Game::SurfaceSystem::SurfaceDataSO* surface) {
        platform::GameObject& g = CreateObject("wall");
        g.transform().position(position);
        g.AddComponent<platform::BoxCollider>().size(Vector3(10, 10, 0.5f));
        if (surface) g.AddComponent<Game::SurfaceSystem::Surface>().m_data = surface;
        return g;
    }

    PoolSO* effects_ = nullptr;
    PoolSO* metalEffects_ = nullptr;
    Game::SurfaceSystem::SurfaceDataSO* metal_ = nullptr;
};

// The angle in degrees has no sign: it tells how far the projectile has turned, not to which side.
float Heading(const Projectile& p, const Vector3& towards) {
    return platform::math::Angle(p.transform().forward(), towards);
}

TEST_F(ProjectileTest, FliesAlongItsFacingAtConstantSpeed) {
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight);
    // A yaw of 90 degrees turns forward from +z to +x. The 50 steps make one second, hence 10
    // units along x.
    Projectile& p = Fire(pool, Vector3(0, 5, 0), platform::math::Euler(0, 90, 0));
    Step(50);
    const Vector3 at = p.transform().position();
    EXPECT_NEAR(at.x, 10.0f, 0.25f);
    // Gravity acts within each step only; a free fall would have dropped it by about 4.9 units.
    EXPECT_NEAR(at.y, 5.0f, 0.25f);
    EXPECT_NEAR(platform::math::Magnitude(p.rigidBody()->velocity()), 10.0f, 1e-2f);
}

// Everything steering needs is there, a turn rate, a searcher and a target in range, so only the
// projectile's type can keep it straight.
TEST_F(ProjectileTest, StraightProjectileNeverTurnsEvenWithATarget) {
    platform::GameObject& seeker = CreateObject("seeker");
    auto& searcher = CreateSearcher(seeker, 100.0f, 1 << kTargetLayer);
    CreateTarget(Vector3(20, 0, 0));
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight, 90.0f, &searcher);
    Projectile& p = Fire(pool, Vector3(0, 0, 0));
    Step(20);
    // Without a target found, the heading check below would pass for the wrong reason.
    ASSERT_TRUE(searcher.isAnyTargetInRange());
    EXPECT_NEAR(Heading(p, Vector3(0, 0, 1)), 0.0f, 1e-3f);
}

// At 90 degrees per second and 0.02 seconds per step the projectile may turn 1.8 degrees a step.
TEST_F(ProjectileTest, SeekerTurnsAtMostItsRateAndOnlyWithATarget) {
    platform::GameObject& seeker = CreateObject("seeker");
    auto& searcher = CreateSearcher(seeker, 1000.0f, 1 << kTargetLayer);
    PoolSO& pool = CreateProjectilePool(ProjectileType::TargetSeeker, 90.0f, &searcher);
    Projectile& p = Fire(pool, Vector3(0, 0, 0));

    // No target: it flies straight.
    Step(10);
    EXPECT_FALSE(searcher.isAnyTargetInRange());
    EXPECT_NEAR(Heading(p, Vector3(0, 0, 1)), 0.0f, 1e-3f);

    // Placed level with the projectile and 200 units to the side, so the target stays close to 90
    // degrees off. Ten steps turn about 18 degrees, so the turn cannot finish and every step
    // should use the full rate.
    CreateTarget(Vector3(200, 0, p.transform().position().z));
    Step();  // the searcher finds the target
    float previous = Heading(p, Vector3(0, 0, 1));
    for (int i = 0; i < 10; ++i) {
        Step();
        const float now = Heading(p, Vector3(0, 0, 1));
        EXPECT_LE(now - previous, 1.8f + 1e-2f);
        previous = now;
    }
    // Ten full steps give 18 degrees; the margin of 2 allows for one step without a turn (16.2).
    EXPECT_GT(previous, 10 * 1.8f - 2.0f);  // it did turn, about at full rate
    EXPECT_GT(p.transform().forward().x, 0.0f);
}

// The walls are 10 wide and 30 apart, so each bullet can meet only the one in front of it. One
// effect must leave each pool, and both bullets must be back and inactive.
TEST_F(ProjectileTest, ImpactSpawnsTheEffectOfTheStruckSurfaceAndReturnsToThePool) {
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight);
    CreateWall(Vector3(0, 0, 5), metal_);
    CreateWall(Vector3(30, 0, 5), nullptr);

    Projectile& onMetal = Fire(pool, Vector3(0, 0, 0));
    Projectile& onPlain = Fire(pool, Vector3(30, 0, 0));
    // The near face is under half a second away; the rest of the second shows that a returned
    // bullet stays put.
    Step(50);
    EXPECT_TRUE(onMetal.isInPool());
    EXPECT_TRUE(onPlain.isInPool());
    EXPECT_FALSE(onMetal.gameObject().activeSelf());
    EXPECT_EQ(metalEffects_->itemsPooled(), 3);
    EXPECT_EQ(effects_->itemsPooled(), 3);

    // Back in the pool it lies still, facing the identity rotation.
    EXPECT_EQ(onMetal.rigidBody()->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(onMetal.transform().rotation(), platform::math::Identity());
}

TEST_F(ProjectileTest, EffectIsPlacedAtTheContactFacingAlongItsNormal) {
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight);
    CreateWall(Vector3(0, 0, 5), metal_);
    Fire(pool, Vector3(0, 0, 0));
    Step(50);
    // One of four sparks is out, so the search below has exactly one active effect to find.
    ASSERT_EQ(metalEffects_->itemsPooled(), 3);
    // The spawned effect is the one active child of the metal sparks container.
    platform::GameObject* effect = nullptr;
    std::vector<PoolableObjectBehaviour*> all;
    engine().FindObjectsOfType(all);
    for (auto* e : all)
        if (e->pool() == metalEffects_) effect = &e->gameObject();
    ASSERT_NE(effect, nullptr);
    // The contact lies on the near face, 5 - 0.25 = 4.75; the tolerance covers less than one step
    // of flight.
    EXPECT_NEAR(effect->transform().position().z, 4.75f, 0.15f);
    // The wall's normal points back at the shooter.
    EXPECT_NEAR(platform::math::Angle(effect->transform().forward(), Vector3(0, 0, -1)), 0.0f, 1.0f);
}

// A collider on a child moves with the projectile, so touching it must neither spend an effect nor
// end the flight.
TEST_F(ProjectileTest, ContactWithItsOwnChildColliderIsNoHit) {
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight);
    Projectile& p = Fire(pool, Vector3(0, 0, 0));
    platform::GameObject& fin = CreateObject("fin", &p.transform());
    auto& finCollider = fin.AddComponent<platform::SphereCollider>();

    // Built by hand and passed straight to the handler, so the result does not depend on whether
    // the physics would report such a pair.
    platform::Collision own;
    own.collider = &finCollider;
    own.gameObject = &fin;
    p.OnCollisionEnter(own);
    EXPECT_FALSE(p.isInPool());
    EXPECT_EQ(effects_->itemsPooled(), 4);
    EXPECT_EQ(metalEffects_->itemsPooled(), 4);
}

// A contact can still arrive after the projectile has gone back; handling it would spawn a second
// effect for the same shot. The wall has no surface, so a handled hit would show in the plain
// sparks.
TEST_F(ProjectileTest, InThePoolItIgnoresContacts) {
    PoolSO& pool = CreateProjectilePool(ProjectileType::Straight);
    Projectile& p = Fire(pool, Vector3(0, 0, 0));
    p.Dump();
    platform::GameObject& wall = CreateWall(Vector3(0, 0, 5), nullptr);
    platform::Collision hit;
    hit.collider = wall.GetComponent<platform::Collider>();
    p.OnCollisionEnter(hit);
    EXPECT_EQ(effects_->itemsPooled(), 4);
}

}  // namespace
