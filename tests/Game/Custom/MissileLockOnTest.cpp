/*
 * Exercises target locking in three groups: the locker's search alone, a pooled missile that
 * steers by its own locker, and a marker shown while a locker holds a target. Control takes the
 * same path in each: a test places targets and steps the engine, a physics step refreshes what the
 * locker reports, and the missile or marker acts on that. So no lock is expected before a physics
 * step has run, and a target that is moved or destroyed gets two steps before its lock must be
 * gone. Constructors build the missile, blast and marker pools, so each test starts with full
 * ones.
 */
#include <gtest/gtest.h>

#include "Game/Custom/TargetLockedIndicator.h"
#include "Game/Custom/TargetSeekerMissile.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/Game/Custom/DroneCamFixture.h"

namespace {

using dronecam_test::DroneCamTest;
using dronecam_test::ExpectNear;
using dronecam_test::TestLocker;
using Game::Custom::TargetLockedIndicator;
using Game::Custom::TargetSeekerMissile;
using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using platform::Vector3;

class MissileLockOnTest : public DroneCamTest {};

TEST_F(MissileLockOnTest, LocksWhatLiesInsideTheForwardCapsuleAfterAPhysicsStep) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 lockerScale;
        bool locked;
    };
    // The capsule reaches 50 units forward with a radius of 3. A target 4 to the side is therefore
    // outside, and so is one at 60, while a host scaled by 2 along Z doubles the reach to 100 and
    // takes in the one at 90.
    const Case cases[] = {
        {"30 ahead", {0, 0, 30}, {1, 1, 1}, true},
        {"4 to the side", {4, 0, 30}, {1, 1, 1}, false},
        {"behind", {0, 0, -5}, {1, 1, 1}, false},
        {"beyond the length", {0, 0, 60}, {1, 1, 1}, false},
        {"beyond the length, forward scaled by 2", {0, 0, 90}, {1, 1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject& host = CreateObject("locker");
        host.transform().localScale(c.lockerScale);
        TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
        auto& target = CreateTarget(c.target);
        EXPECT_FALSE(locker.isAnyTargetInRange());
        Step();
        EXPECT_EQ(locker.isAnyTargetInRange(), c.locked);
        // The locker reports through its aim transform as well: it sits on the target while locked
        // and otherwise on the rest transform, one unit ahead of the host.
        const Vector3 aim = locker.targetPositionReference.value()->position();
        if (c.locked)
            ExpectNear(aim, c.target);
        else
            ExpectNear(aim, host.transform().TransformPoint(Vector3(0, 0, 1)));  // the rest transform
        // Removed at once and not at the end of a frame, so that no collider of this case is left
        // for the next search.
        platform::DestroyImmediate(host);
        platform::DestroyImmediate(target.gameObject());
    }
}

TEST_F(MissileLockOnTest, FollowsTheLockerRotation) {
    platform::GameObject& host = CreateObject("locker");
    // A quarter turn about Y swings forward from +Z to +X, so the first target, 30 units along +Z,
    // now lies well to the side.
    host.transform().rotation(platform::math::Euler(0, 90, 0));  // facing +X
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    CreateTarget(Vector3(0, 0, 30));
    Step();
    EXPECT_FALSE(locker.isAnyTargetInRange());
    CreateTarget(Vector3(30, 0, 0));
    Step();
    EXPECT_TRUE(locker.isAnyTargetInRange());
    ExpectNear(locker.targetPosition(), Vector3(30, 0, 0));
}

TEST_F(MissileLockOnTest, LocksTheNearestVisibleTarget) {
    platform::GameObject& host = CreateObject("locker");
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    CreateTarget(Vector3(0, 0, 30), true, "far");
    // Both lie in the capsule. This one is about 12.2 units away against 30, and it is created
    // second, so taking the first one created would fail.
    CreateTarget(Vector3(2, 0, 12), true, "near");
    Step();
    ExpectNear(locker.targetPosition(), Vector3(2, 0, 12));

    // With the line of sight on, a wall in front of the near one hides it.
    locker.rayCast.enabled = true;
    locker.rayCast.value.m_origin = platform::Ref<platform::Transform>(&host.transform());
    locker.rayCast.value.m_maxDistance = Game::MultiOptionFloat(100.0f);
    locker.rayCast.value.m_layerMask.value =
        (1 << dronecam_test::kWallLayer) | (1 << dronecam_test::kTargetLayer);
    locker.rayCast.value.m_queryTriggerInteraction = platform::QueryTriggerInteraction::Collide;
    platform::GameObject& wall = CreateObject("wall");
    wall.layer(dronecam_test::kWallLayer);
    // The wall covers x from 1 to 2 at z = 8. The line to the near target crosses there at x = 2 *
    // 8 / 12, about 1.33, and is blocked; the line to the far target runs at x = 0 and passes.
    wall.transform().position(Vector3(1.5f, 0, 8));
    wall.AddComponent<platform::BoxCollider>().size(Vector3(1, 2, 0.2f));
    Step();
    ExpectNear(locker.targetPosition(), Vector3(0, 0, 30));
}

TEST_F(MissileLockOnTest, LosesTheLockWhenTheTargetLeavesOrCanNoLongerBeAttacked) {
    platform::GameObject& host = CreateObject("locker");
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    auto& target = CreateTarget(Vector3(0, 0, 20));
    Step();
    ASSERT_TRUE(locker.isAnyTargetInRange());

    // Colliders moved by code reach the physics world in its next step, so the lock follows one step
    // later.
    target.transform().position(Vector3(10, 0, 20));  // out of the capsule
    Step(2);
    EXPECT_FALSE(locker.isAnyTargetInRange());
    target.transform().position(Vector3(0, 0, 20));
    Step(2);
    ASSERT_TRUE(locker.isAnyTargetInRange());

    // Only a flag changes here and no collider moves, so the next search sees it and one step is
    // enough.
    target.CanBeAttacked(false);  // what a dying unit does to its target
    Step();
    EXPECT_FALSE(locker.isAnyTargetInRange());
    target.CanBeAttacked(true);
    Step();
    ASSERT_TRUE(locker.isAnyTargetInRange());

    // Destroy is deferred, so the collider may still be found in the first step; the second is the
    // one that must come up empty.
    platform::Destroy(target.gameObject());
    Step(2);
    EXPECT_FALSE(locker.isAnyTargetInRange());
}

TEST_F(MissileLockOnTest, SearchesOnlyInPhysicsSteps) {
    platform::GameObject& host = CreateObject("locker");
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    CreateTarget(Vector3(0, 0, 20));
    StepFrame(0.005);  // a frame without a fixed step
    EXPECT_FALSE(locker.isAnyTargetInRange());
    // With the 0.005 s already passed this makes 0.025 s, enough for one fixed step of 0.02 s.
    StepFrame(0.02);
    EXPECT_TRUE(locker.isAnyTargetInRange());
}

TEST_F(MissileLockOnTest, BadSettingsFindNothingAndDoNotFail) {
    platform::GameObject& host = CreateInactive("locker");
    auto& locker = host.AddComponent<TestLocker>();  // no aim or rest transform
    locker.maxSearchableTargets = -3;
    locker._targetDetectionLength = 50.0f;
    locker._targetDetectionRadius = 3.0f;
    locker._targetLayerMask.value = 1 << dronecam_test::kTargetLayer;
    locker.rayCast.enabled = false;
    host.SetActive(true);
    CreateTarget(Vector3(0, 0, 10));
    Step(3);
    EXPECT_FALSE(locker.isAnyTargetInRange());
    // Missing transforms and a negative limit must also be tolerated silently: nothing may be
    // logged over the three steps.
    EXPECT_TRUE(log().entries().empty());
}

class HomingMissileTest : public DroneCamTest {
protected:
    // Sets up two pools of two: blasts, and missiles copied from a template. The references
    // between the missile's parts are set on the template, so copying has to point them at each
    // copy's own parts.
    HomingMissileTest() {
        platform::GameObject& e = CreateTemplate("blast");
        effects = &CreatePool(e.AddComponent<PoolableObjectBehaviour>(), 2, "blasts");
        platform::GameObject& fx = CreateObject("hit effects");
        auto& spawner = fx.AddComponent<Game::WeaponSystem::HitEffectSpawner>();
        spawner.hitEffect.m_default = effects;

        // The template carries its own locker, so every copy homes with its own search.
        platform::GameObject& t = CreateTemplate("missile");
        t.layer(3);
        t.AddComponent<platform::SphereCollider>().radius(0.2f);
        auto& body = t.AddComponent<platform::Rigidbody>();
        body.useGravity(false);
        body.collisionDetectionMode(platform::CollisionDetectionMode::ContinuousDynamic);
        platform::GameObject& aim = CreateObject("aim", &t.transform());
        platform::GameObject& rest = CreateObject("rest", &t.transform());
        auto& locker = t.AddComponent<TestLocker>();
        locker.targetPositionReference = platform::Ref<platform::Transform>(&aim.transform());
        locker.defaultTargetPositionReference = platform::Ref<platform::Transform>(&rest.transform());
        locker._targetDetectionLength = 60.0f;
        locker._targetDetectionRadius = 15.0f;
        locker._targetLayerMask.value = 1 << dronecam_test::kTargetLayer;
        locker.rayCast.enabled = false;
        auto& missile = t.AddComponent<TargetSeekerMissile>();
        missile._moveSpeed = 10.0f;
        // 180 degrees a second comes to 3.6 degrees per 0.02 s step, the limit that the turning
        // test checks.
        missile._rotateSpeed = 180.0f;
        missile._hitEffect = &spawner;
        missile.searcher = &locker;
        missiles = &CreatePool(missile, 2, "missiles");
    }

    TargetSeekerMissile& Launch(const Vector3& at) {
        platform::GameObject* g = missiles->Spawn(at, platform::math::Identity());
        EXPECT_NE(g, nullptr);
        return *g->GetComponent<TargetSeekerMissile>();
    }

    PoolSO* effects = nullptr;
    PoolSO* missiles = nullptr;
};

TEST_F(HomingMissileTest, TurnsAtMostItsRatePerStepHomesAndHits) {
    // The target bears about 21.8 degrees off the launch heading (12 across, 30 ahead). Five steps
    // of 3.6 degrees cover 18, so the missile is still turning throughout the first loop.
    auto& target = CreateTarget(Vector3(12, 0, 30), false);
    TargetSeekerMissile& missile = Launch(Vector3(0, 0, 0));
    auto& locker = *static_cast<TestLocker*>(missile.searcher.get());
    ASSERT_NE(&locker, nullptr);
    ASSERT_EQ(&locker.gameObject(), &missile.gameObject());  // the copy's own locker

    Vector3 previous = missile.transform().forward();
    for (int i = 0; i < 5; ++i) {
        Step();
        const Vector3 now = missile.transform().forward();
        EXPECT_LE(platform::math::Angle(previous, now), 3.6f + 1e-3f);
        previous = now;
    }
    // More than 10 degrees takes at least three steps at the full rate.
    EXPECT_GT(platform::math::Angle(Vector3(0, 0, 1), previous), 10.0f);  // it did turn

    // The way is about 32 units, some 162 steps at 0.2 units each. The limit of 300 leaves room
    // for the curve and ends the loop if the missile never hits.
    for (int i = 0; i < 300 && !missile.isInPool(); ++i) Step();
    EXPECT_TRUE(missile.isInPool());
    EXPECT_EQ(effects->itemsPooled(), 1);  // one blast was spawned, at the target
    EXPECT_TRUE(target.gameObject().activeInHierarchy());
    ExpectNear(missile.transform().forward(), Vector3(0, 0, 1));  // rotation reset in the pool
}

TEST_F(HomingMissileTest, AReusedMissileForgetsItsPreviousLock) {
    CreateTarget(Vector3(10, 0, 40));
    TargetSeekerMissile& missile = Launch(Vector3(0, 0, 0));
    Step(3);
    ASSERT_TRUE(missile.searcher->isAnyTargetInRange());
    // No step follows and the target still stands there, so the lock can only have been cleared by
    // Dump itself.
    missile.Dump();
    EXPECT_FALSE(missile.searcher->isAnyTargetInRange());
}

TEST_F(HomingMissileTest, FliesStraightOnOnceTheTargetIsGone) {
    auto& target = CreateTarget(Vector3(10, 0, 40));
    TargetSeekerMissile& missile = Launch(Vector3(0, 0, 0));
    Step(5);
    platform::Destroy(target.gameObject());
    // The removal is deferred and the search may lag it by a step, so the heading is taken only
    // once the lock is gone.
    Step(2);
    const Vector3 heading = missile.transform().forward();
    Step(10);
    EXPECT_NEAR(platform::math::Angle(heading, missile.transform().forward()), 0.0f, 1e-3f);
    EXPECT_NEAR(platform::math::Magnitude(missile.rigidBody()->velocity()), 10.0f, 1e-2f);
}

class LockIndicatorTest : public DroneCamTest {
protected:
    LockIndicatorTest() {
        platform::GameObject& t = CreateTemplate("marker");
        t.AddComponent<PoolableObjectBehaviour>();
        t.AddComponent<Game::UI::IndicatorUI>();
        markers = &CreatePool(*t.GetComponent<PoolableObjectBehaviour>(), 2, "markers");
    }

    // The marker component sits on the locker's aim transform.
    TargetLockedIndicator& CreateIndicator(TestLocker& locker, bool authorOnEnable) {
        platform::Transform* aim = locker.targetPositionReference.value().get();
        // Inactive until the fields are set, because authorOnEnable is acted on the moment the
        // object is enabled. As a child of the aim transform it travels with the locked position.
        platform::GameObject& g = CreateInactive("lock marker", aim);
        auto& indicator = g.AddComponent<TargetLockedIndicator>();
        indicator.indicatorPool = markers;
        indicator.targetSearcher = &locker;
        indicator.authorOnEnable = authorOnEnable;
        g.SetActive(true);
        return indicator;
    }

    PoolSO* markers = nullptr;
};

TEST_F(LockIndicatorTest, ShowsTheMarkerOncePerLockAndRemovesItWhenTheLockEnds) {
    platform::GameObject& host = CreateObject("drone");
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    TargetLockedIndicator& indicator = CreateIndicator(locker, false);
    Step();
    EXPECT_FALSE(indicator.isLocked);
    EXPECT_FALSE(indicator.indicator.held());

    auto& target = CreateTarget(Vector3(0, 0, 20));
    Step();  // the physics step locks, the late update of the same frame shows the marker
    ASSERT_TRUE(indicator.isLocked);
    Game::UI::IndicatorUI* marker = indicator.indicator.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->target.value().get(), &indicator.transform());
    EXPECT_EQ(markers->itemsPooled(), 1);

    Step(5);  // no flicker while locked: the same marker stays
    // Comparing the pointer catches a marker that was swapped for the other one in the pool, which
    // the count alone would not show.
    EXPECT_EQ(indicator.indicator.get(), marker);
    EXPECT_EQ(markers->itemsPooled(), 1);

    target.transform().position(Vector3(20, 0, 20));
    Step();  // the move reaches the physics world in this step's physics update
    EXPECT_TRUE(indicator.isLocked);
    Step();  // the first late update after the locker reports none
    EXPECT_FALSE(indicator.isLocked);
    EXPECT_FALSE(indicator.indicator.held());
    // The marker is back in its pool but still exists, so it can be checked for having let go of
    // its target.
    EXPECT_EQ(marker->target.value().get(), nullptr);
}

TEST_F(LockIndicatorTest, AuthoringOnEnableIsUndoneByTheNextLateUpdateWithoutATarget) {
    platform::GameObject& host = CreateObject("drone");
    TestLocker& locker = CreateLocker(host, 50.0f, 3.0f);
    TargetLockedIndicator& indicator = CreateIndicator(locker, true);
    EXPECT_TRUE(indicator.isLocked);
    EXPECT_TRUE(indicator.indicator.held());
    Step();
    EXPECT_FALSE(indicator.isLocked);
    EXPECT_FALSE(indicator.indicator.held());

    CreateTarget(Vector3(0, 0, 20));
    Step();
    ASSERT_TRUE(indicator.isLocked);
    // Disabling must drop the marker at once, as no late update reaches a disabled object.
    indicator.gameObject().SetActive(false);
    EXPECT_FALSE(indicator.isLocked);
    EXPECT_FALSE(indicator.indicator.held());
}

}  // namespace
