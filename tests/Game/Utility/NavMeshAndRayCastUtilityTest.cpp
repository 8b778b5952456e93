/*
 * Tests distances and placement on a navigation mesh, then ray casts that move a transform or fill
 * a RayCaster. The mesh tests lay their own floors, while the ray tests share a ground with its
 * top at 0 and a wall slab above it. Most expected heights follow from those two slabs. A
 * RayCaster carries its last hit and its settings from one cast to the next, so the order of casts
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/NavMeshUtility.h"
#include "Game/RayCastUtility.h"
#include "Game/RayCaster.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/physics/Physics.h"
#include "tests/Game/AI/AISceneFixture.h"

namespace {

using Game::NavMeshUtility;
using Game::RayCastUtility;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

class NavMeshUtilityTest : public ai_test::AIScene {};

TEST_F(NavMeshUtilityTest, DistanceIsThePathLengthAndReusesThePath) {
    CreateFloor(-10, -10, 10, 10);
    platform::NavMeshPath path;
    // This overload fills the path passed in, so its status can be read afterwards; the one below
    // takes no path and returns just the length, 3 + 4 = 7.
    EXPECT_NEAR(NavMeshUtility::GetNavMeshDistance({-5, 0, 0}, {5, 0, 0}, path), 10.0f, 0.05f);
    EXPECT_EQ(path.status(), platform::NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(NavMeshUtility::GetNavMeshDistance({0, 0, -3}, {0, 0, 4}), 7.0f, 0.05f);
}

TEST_F(NavMeshUtilityTest, AnUnreachableTargetIsInfinitelyFarAndAnotherIslandCountsThePartialPath) {
    CreateFloor(-10, -10, 10, 10);
    CreateFloor(30, -10, 50, 10);
    const float offMesh = NavMeshUtility::GetNavMeshDistance({0, 0, 0}, {200, 0, 200});
    EXPECT_TRUE(std::isinf(offMesh) && offMesh > 0);
    // Here the start is the point off the mesh, 40 above the floor, and the result is infinite as
    // well.
    EXPECT_TRUE(std::isinf(NavMeshUtility::GetNavMeshDistance({0, 40, 0}, {5, 0, 0})));

    platform::NavMeshPath path;
    // The target lies on the second floor, which begins at x = 30, so the path stops near the
    // first floor's edge at x = 10. A caller that needs to know whether the target can be reached
    // must check the status, since the length is finite.
    const float island = NavMeshUtility::GetNavMeshDistance({0, 0, 0}, {40, 0, 0}, path);
    ASSERT_EQ(path.status(), platform::NavMeshPathStatus::PathPartial);
    // Only up to the (agent-eroded) edge of the first floor, not the 40 units to the target.
    EXPECT_FLOAT_EQ(island, path.length());
    EXPECT_GT(island, 8.0f);
    EXPECT_LE(island, 10.0f);
}

TEST_F(NavMeshUtilityTest, PlaceOnNavMeshMovesOnlyWhenAPointIsNearEnough) {
    CreateFloor(-10, -10, 10, 10);
    Transform& t = CreateObject("t").transform();
    t.position({1, 1, 1});
    // The wanted point is 3 above the floor, within the search distance of 5, so the transform
    // lands below it. At height 30 no mesh is within reach and the old position stays.
    NavMeshUtility::PlaceOnNavMesh(t, {2, 3, 2}, 5.0f, -1);
    EXPECT_NEAR(t.position().x, 2.0f, 0.05f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.3f);
    EXPECT_NEAR(t.position().z, 2.0f, 0.05f);

    t.position({1, 1, 1});
    NavMeshUtility::PlaceOnNavMesh(t, {2, 30, 2}, 5.0f, -1);
    EXPECT_EQ(t.position(), Vector3(1, 1, 1));
}

// A ground slab on layer 0 with its top at height 0, and a wall slab on the wall layer above it.
class RayCastTest : public ai_test::AIScene {
protected:
    RayCastTest() {
        // The centre at -0.5 and a height of 1 put the top of the ground at 0.
        GameObject& ground = CreateAt("ground", {0, -0.5f, 0});
        ground.AddComponent<platform::BoxCollider>().size({20, 1, 20});
        ground.SetActive(true);
        // The wall is 0.2 thick around height 3, so its underside is at 2.9 and its top at 3.1.
        // Rays from below stop at 2.9.
        CreateWall({0, 3, 0}, {20, 0.2f, 20});
        walker = &CreateObject("walker").transform();
    }
    Transform* walker = nullptr;
};

TEST_F(RayCastTest, PlaceToGroundTakesTheHeightOfTheHitAndKeepsXAndZ) {
    walker->position({2, 2, -3});
    RayCastUtility::PlaceToGround(*walker, 1 << 0, 10.0f);
    EXPECT_NEAR(walker->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(walker->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(walker->position().z, -3.0f, 1e-4f);
}

// Three casts in a row must leave the walker at its start: wrong layer, too short (from height 2 a
// ray of 1.5 ends at 0.5), and turned the wrong way.
TEST_F(RayCastTest, NothingMovesWithoutAHit) {
    const Vector3 start(2, 2, -3);
    walker->position(start);
    RayCastUtility::PlaceToGround(*walker, 1 << 5, 10.0f);  // the ground is not on that layer
    RayCastUtility::PlaceToGround(*walker, 1 << 0, 1.5f);   // too short
    walker->rotation(platform::math::Euler(180, 0, 0));     // "down" now points up, at the wall layer only
    RayCastUtility::PlaceToGround(*walker, 1 << 0, 10.0f);
    EXPECT_EQ(walker->position(), start);

    // The same turned walker does move once the mask includes the wall, which shows that the ray
    // follows the transform's own down direction and not the world's.
    RayCastUtility::PlaceToGround(*walker, 1 << ai_test::kWallLayer, 10.0f);
    EXPECT_NEAR(walker->position().y, 2.9f, 1e-3f);
    EXPECT_EQ(walker->position().x, 2.0f);
}

TEST_F(RayCastTest, PlaceToRayCastHitPointUsesTheGivenRay) {
    walker->position({7, 10, 7});
    // The walker starts at height 10, above the wall, so a result of 2.9 can only come from the
    // given ray, which starts at height 1 and points up. Only the height is taken from the hit; x
    // stays 7 although the rays run at x = 0 and x = 1.
    RayCastUtility::PlaceToRayCastHitPoint(*walker, Vector3(0, 1, 0), Vector3(0, 1, 0), -1, 10.0f);
    EXPECT_NEAR(walker->position().y, 2.9f, 1e-3f);
    RayCastUtility::PlaceToRayCastHitPoint(*walker, platform::Ray({1, 1, 1}, {0, -1, 0}), -1, 10.0f);
    EXPECT_NEAR(walker->position().y, 0.0f, 1e-3f);
    EXPECT_EQ(walker->position().x, 7.0f);
}

TEST_F(RayCastTest, RayCasterKeepsTheLastHitAndReadsItsSettings) {
    Game::RayCaster ray;
    // The origin refers to the walker, so casts given only a direction start from wherever it
    // stands at that moment.
    ray.m_origin = Game::TransformReference(platform::Ref<Transform>(walker));
    ray.m_maxDistance = Game::MultiOptionFloat(10.0f);
    ray.m_layerMask = {-1};
    walker->position({0, 1, 0});

    ASSERT_TRUE(ray.RayCast(Vector3(0, -1, 0)));
    EXPECT_NEAR(ray.hitInfo.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(ray.hitInfo.distance, 1.0f, 1e-3f);
    const platform::Collider* ground = ray.hitInfo.collider.get();

    // With two vectors the first is the start and the second the direction. At height 1 the ray
    // runs level between the ground at 0 and the wall at 2.9. After a miss hitInfo is stale, so
    // callers must go by the returned value.
    EXPECT_FALSE(ray.RayCast(Vector3(0, 1, 0), Vector3(1, 0, 0)));  // along the gap: a miss keeps the hit
    EXPECT_EQ(ray.hitInfo.collider.get(), ground);

    // From height 9 the wall top is 5.9 away and the ground 9, both within the length of 10; the
    // nearer hit comes first.
    const auto all = ray.RayCastAll(Vector3(0, 9, 0), Vector3(0, -1, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_EQ(ray.hitInfo.collider.get(), ground);  // unchanged by RayCastAll

    ray.m_layerMask = {1 << ai_test::kWallLayer};
    EXPECT_TRUE(ray.RayCast(Vector3(0, 1, 0)));
    EXPECT_NE(ray.hitInfo.collider.get(), ground);

    // The wall is 2.9 - 1 = 1.9 above the walker, so a ray of 1.5 falls short where the cast
    // before it, with length 10, reached.
    ray.m_maxDistance = Game::MultiOptionFloat(1.5f);  // the length is read on every cast
    EXPECT_FALSE(ray.RayCast(Vector3(0, 1, 0)));
}

TEST_F(RayCastTest, ARandomRayLengthIsDrawnOnceOnTheFirstCast) {
    Game::RayCaster ray;
    ray.m_origin = Game::TransformReference(platform::Ref<Transform>(walker));
    ray.m_maxDistance = Game::MultiOptionFloat(Game::RandomFloatBetweenTwoConstants(1.0f, 100.0f));
    ray.m_layerMask = {1 << 0};
    walker->position({0, 1, 0});
    ray.RayCast(Vector3(0, -1, 0));
    // Read after the first cast, because that is when the length is drawn; the later casts must
    // leave it as it is. Whether a cast hits does not matter here, so the results are ignored.
    const float drawn = ray.m_maxDistance.value();
    for (int i = 0; i < 5; ++i) {
        ray.RayCast(Vector3(0, -1, 0));
        EXPECT_EQ(ray.m_maxDistance.value(), drawn);
    }
}

TEST_F(RayCastTest, TheTriggerRuleDecidesWhetherTriggersStopTheRay) {
    // The veil spans heights 1.4 to 1.6, between the walker at 2.5 and the ground. Both are hit
    // under the same mask, so only the trigger rule can change the result: 1.6 when triggers
    // count, 0 when they are ignored.
    GameObject& veil = CreateAt("veil", {0, 1.5f, 0});
    auto& box = veil.AddComponent<platform::BoxCollider>();
    box.size({20, 0.2f, 20});
    box.isTrigger(true);
    veil.SetActive(true);
    Game::RayCaster ray;
    ray.m_origin = Game::TransformReference(platform::Ref<Transform>(walker));
    ray.m_maxDistance = Game::MultiOptionFloat(10.0f);
    ray.m_layerMask = {1 << 0};
    walker->position({0, 2.5f, 0});

    ray.m_queryTriggerInteraction = platform::QueryTriggerInteraction::Collide;
    ASSERT_TRUE(ray.RayCast(Vector3(0, -1, 0)));
    EXPECT_NEAR(ray.hitInfo.point.y, 1.6f, 1e-3f);
    ray.m_queryTriggerInteraction = platform::QueryTriggerInteraction::Ignore;
    ASSERT_TRUE(ray.RayCast(Vector3(0, -1, 0)));
    EXPECT_NEAR(ray.hitInfo.point.y, 0.0f, 1e-3f);
}

}  // namespace
