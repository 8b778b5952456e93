/*
 * Runs a turret's target search against small hand-built scenes and checks which target it picks,
 * where the aim transform ends up and how many colliders the query reported. A test places targets
 * and walls, changes the searcher's settings, then calls Start() to wake the turret and run the
 * first frame; Step() runs further searches after a change. With no target chosen, the aim takes
 * the position of the default transform. The last suite builds crowded scenes from seeds and
 * compares the searcher's pick with a plain loop over the candidates.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "Game/AI/TargetSearcher.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "tests/Game/AI/AISceneFixture.h"

namespace {

using ai_test::AimPoint;
using ai_test::kTargetLayer;
using ai_test::kWallLayer;
using Game::AI::TargetSearcher;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// Compares per axis with EXPECT, so one failing call reports each axis that is off instead of
// stopping at the first.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A turret at the origin searching the target layer within 50 units, with a line-of-sight ray from
// its own origin that walls and targets stop. It wakes on Start(), after the test has set it up.
class TargetSearcherTest : public ai_test::AIScene {
protected:
    // The default transform sits at (0, 5, 0), away from the target positions used below, so
    // falling back to it cannot be mistaken for a hit. The ray is 100 long against a search radius
    // of 50, so it reaches past the sphere unless a test shortens it.
    TargetSearcherTest() {
        turret = &CreateAt("turret", {0, 0, 0});
        searcher = &turret->AddComponent<TargetSearcher>();
        aim = &CreateObject("aim").transform();
        fallback = &CreateObject("fallback").transform();
        fallback->position({0, 5, 0});
        searcher->targetPositionReference = Game::TransformReference(Ref<Transform>(aim));
        searcher->defaultTargetPositionReference = Game::TransformReference(Ref<Transform>(fallback));
        searcher->_targetDetectionRadius = 50.0f;
        searcher->_targetLayerMask = {1 << kTargetLayer};
        Game::RayCaster& ray = searcher->rayCast.value;
        ray.m_origin = Game::TransformReference(Ref<Transform>(&turret->transform()));
        ray.m_maxDistance = Game::MultiOptionFloat(100.0f);
        // Targets are in the ray's mask as well as walls, so one target standing in front of
        // another hides it.
        ray.m_layerMask = {(1 << kTargetLayer) | (1 << kWallLayer)};
    }

    // Settings and objects made before this call are seen by the first search. When it returns,
    // one frame has run and the results can be read.
    void Start() {
        turret->SetActive(true);
        Step();
    }

    GameObject* turret = nullptr;
    TargetSearcher* searcher = nullptr;
    Transform* aim = nullptr;
    Transform* fallback = nullptr;
};

// A created target aims one unit above its object by default, hence y = 1 in the expected
// positions. The distances are about 10.05 and 20.02, so "near" wins until it refuses attacks.
TEST_F(TargetSearcherTest, TheNearestTargetIsChosenAndTheNextOneOnceItCannotBeAttacked) {
    AimPoint& near = CreateTarget("near", {10, 0, 0});
    CreateTarget("far", {0, 0, 20});
    Start();
    ASSERT_TRUE(searcher->isAnyTargetInRange());
    ExpectNear(searcher->targetPosition(), {10, 1, 0});
    ExpectNear(aim->position(), {10, 1, 0});

    near.attackable = false;
    // The choice is not sticky: the next frame's search drops the old target and moves the aim as
    // well.
    Step();
    ASSERT_TRUE(searcher->isAnyTargetInRange());
    ExpectNear(searcher->targetPosition(), {0, 1, 20});
    ExpectNear(aim->position(), {0, 1, 20});
}

// By collider position "offset" would win, 10 against 12; by aim point it loses, 30 against 12.
TEST_F(TargetSearcherTest, DistancesAreMeasuredToTheAimPoints) {
    // The collider at 10 aims 30 units away; the one at 12 aims at itself.
    AimPoint& offset = CreateTarget("offset", {10, 0, 0});
    offset.offset = {20, 0, 0};
    AimPoint& plain = CreateTarget("plain", {0, 0, 12});
    plain.offset = {0, 0, 0};
    Start();
    ExpectNear(searcher->targetPosition(), {0, 0, 12});
}

TEST_F(TargetSearcherTest, OnEqualDistancesTheColliderReturnedFirstWins) {
    CreateTarget("east", {10, 0, 0});
    CreateTarget("west", {-10, 0, 0});
    Start();
    std::array<platform::Collider*, 8> order{};
    // Repeats the searcher's query with the same centre, radius and mask, since the tie is decided
    // by the order in which the colliders come back. Both aim points are sqrt(101) away.
    const int n = platform::Physics::OverlapSphereNonAlloc({0, 0, 0}, 50.0f, order, 1 << kTargetLayer);
    ASSERT_EQ(n, 2);
    ExpectNear(searcher->targetPosition(), order[0]->GetComponent<AimPoint>()->position());
}

// The wall at z = 5 stands between the turret and the nearer target, so the open one about 20
// units away is chosen. With the ray test off the wall no longer matters and the hidden one, about
// 10 away, wins.
TEST_F(TargetSearcherTest, AWallHidesATargetOnlyWhileTheLineOfSightTestIsOn) {
    CreateTarget("hidden", {0, 0, 10});
    CreateWall({0, 0, 5}, {6, 6, 0.5f});
    CreateTarget("open", {-20, 0, 0});
    Start();
    ExpectNear(searcher->targetPosition(), {-20, 1, 0});

    searcher->rayCast.enabled = false;
    Step();
    ExpectNear(searcher->targetPosition(), {0, 1, 10});
}

// The ray ends at 5, before both the wall at 10 and the target at 20. It hits nothing, and no hit
// means nothing is in the way.
TEST_F(TargetSearcherTest, ATargetBeyondTheRayLengthCountsAsVisible) {
    searcher->rayCast.value.m_maxDistance = Game::MultiOptionFloat(5.0f);
    CreateWall({0, 0, 10}, {6, 6, 0.5f});  // beyond the ray's reach
    CreateTarget("distant", {0, 0, 20});
    Start();
    ASSERT_TRUE(searcher->isAnyTargetInRange());
    ExpectNear(searcher->targetPosition(), {0, 1, 20});
}

// The collider is on the child and the target component on its parent; the search looks for the
// component on the collider's own object.
TEST_F(TargetSearcherTest, ATargetOnTheParentOfTheColliderIsNeverFound) {
    GameObject& unit = CreateAt("unit", {10, 0, 0});
    unit.AddComponent<AimPoint>();
    unit.SetActive(true);
    GameObject& hull = CreateAt("hull", {10, 0, 0}, kTargetLayer, &unit.transform());
    hull.AddComponent<platform::SphereCollider>();
    hull.SetActive(true);
    Start();
    // The count covers colliders returned by the query, whether or not they turn out to be
    // targets, so it is 1 although nothing is in range.
    EXPECT_EQ(searcher->targetsCount(), 1);
    EXPECT_FALSE(searcher->isAnyTargetInRange());
    ExpectNear(aim->position(), fallback->position());
}

TEST_F(TargetSearcherTest, ItsOwnColliderOnASearchedLayerIsACandidateAtDistanceZero) {
    turret->layer(kTargetLayer);
    turret->AddComponent<platform::SphereCollider>();
    // The zero offset puts the turret's aim point at its own origin, distance 0, so it beats the
    // enemy about 10 units away.
    turret->AddComponent<AimPoint>().offset = {0, 0, 0};
    CreateTarget("enemy", {10, 0, 0});
    Start();
    ASSERT_TRUE(searcher->isAnyTargetInRange());
    ExpectNear(searcher->targetPosition(), {0, 0, 0});
}

// The default transform moves before each frame, so an aim that was set once, or that lagged a
// frame behind, would fail. targetPosition() reports the same fallback point.
TEST_F(TargetSearcherTest, WithoutATargetTheAimFollowsTheDefaultTransformEveryFrame) {
    Start();
    EXPECT_FALSE(searcher->isAnyTargetInRange());
    ExpectNear(aim->position(), {0, 5, 0});
    for (int i = 1; i <= 3; ++i) {
        fallback->position({float(i), 5, 0});
        Step();
        ExpectNear(aim->position(), {float(i), 5, 0});
        ExpectNear(searcher->targetPosition(), {float(i), 5, 0});
    }
}

// Both targets lie within the radius, but the one-slot buffer holds a single collider. Which one
// it is depends on the query order, so the test does not check the chosen position.
TEST_F(TargetSearcherTest, ColliderBeyondTheBufferAreNotExamined) {
    searcher->maxSearchableTargets = 1;
    CreateTarget("a", {10, 0, 0});
    CreateTarget("b", {0, 0, 20});
    Start();
    EXPECT_EQ(searcher->targetsCount(), 1);
    EXPECT_TRUE(searcher->isAnyTargetInRange());
}

// A negative size has to behave like an empty buffer: no colliders counted and no target, even
// with one 10 units away.
TEST_F(TargetSearcherTest, ANegativeBufferSizeFindsNothingAndBreaksNothing) {
    searcher->maxSearchableTargets = -3;
    CreateTarget("a", {10, 0, 0});
    Start();
    EXPECT_EQ(searcher->targetsCount(), 0);
    EXPECT_FALSE(searcher->isAnyTargetInRange());
}

// The search tests line of sight nearest first and stops at the first visible candidate. On crowded
// scenes with walls, ties and unattackable units, it must choose exactly what a full pass over every
// candidate (in query order, strictly nearer replaces, earlier wins ties) chooses.
class SearchMatchesFullPass : public TargetSearcherTest, public ::testing::WithParamInterface<int> {
protected:
    // The reference answer, computed from the searcher's own settings. Call it after Start() and
    // before anything moves, so that both passes see the same scene.
    std::optional<Vector3> FullPass() {
        // Room for 50 is enough here: the scene has 20 targets plus 5 twins.
        std::vector<platform::Collider*> buffer(50);
        const Vector3 origin = turret->transform().position();
        const int n = platform::Physics::OverlapSphereNonAlloc(origin, searcher->_targetDetectionRadius,
                                                               buffer, searcher->_targetLayerMask.value);
        const Game::RayCaster& ray = searcher->rayCast.value;
        std::optional<Vector3> chosen;
        for (int i = 0; i < n; ++i) {
            platform::Collider* c = buffer[i];
            auto* target = c->gameObject().GetComponent<Game::Combat::ICombatTarget>();
            if (!target || !target->canBeAttacked()) continue;
            platform::RaycastHit hit;
            // The ray points at the collider's object, while the distance below is measured to the
            // aim point; the two differ by the target's offset.
            const Vector3 direction = c->transform().position() - origin;
            // A hit on the candidate itself, or no hit within the ray's length, leaves it visible.
            // Hitting another collider, wall or target, rules it out.
            if (platform::Physics::Raycast(ray.m_origin.position(), direction, hit, ray.m_maxDistance.value(),
                                           ray.m_layerMask.value, ray.m_queryTriggerInteraction) &&
                hit.collider.get() != c)
                continue;
            // The strict comparison keeps the earlier candidate on a tie, which is what decides
            // between a target and its twin.
            if (!chosen || platform::math::Distance(origin, target->position()) <
                               platform::math::Distance(origin, *chosen))
                chosen = target->position();
        }
        return chosen;
    }
};

TEST_P(SearchMatchesFullPass, OnACrowdedRandomScene) {
    platform::Random::InitState(static_cast<std::uint64_t>(GetParam()));
    auto coordinate = [] { return platform::Random::Range(-30.0f, 30.0f); };
    for (int i = 0; i < 20; ++i) {
        // The farthest corner is about 42.5 units from the turret, so every target falls inside
        // the radius of 50.
        const Vector3 p(coordinate(), platform::Random::Range(-2.0f, 2.0f), coordinate());
        // About four in five of these can be attacked. The draw is not passed on to a twin, which
        // keeps its default.
        CreateTarget("t", p).attackable = platform::Random::value() < 0.8f;
        // A mirrored twin at exactly the same distance from the turret.
        if (i % 4 == 0) CreateTarget("twin", {-p.x, p.y, p.z});
    }
    for (int i = 0; i < 18; ++i)
        CreateWall({coordinate(), 0, coordinate()},
                   {platform::Random::Range(1.0f, 6.0f), 4, platform::Random::Range(1.0f, 6.0f)});
    Start();

    const std::optional<Vector3> expected = FullPass();
    // Finding nothing is a valid outcome when walls hide the candidates, so both passes must agree
    // on that before positions are compared.
    ASSERT_EQ(searcher->isAnyTargetInRange(), expected.has_value());
    if (expected) {
        // Exact equality, because a tolerance could accept a different target lying close to the
        // expected one.
        EXPECT_EQ(searcher->targetPosition(), *expected);
    }
}

// Range excludes its end, so the seeds are 1 to 30.
INSTANTIATE_TEST_SUITE_P(Seeds, SearchMatchesFullPass, ::testing::Range(1, 31));

}  // namespace
