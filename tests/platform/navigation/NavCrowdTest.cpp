// Crowd agents on raw triangles: arriving, stopping, holding, partial paths and remaining distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshData.h"
#include "tests/platform/navigation/NavTestGeometry.h"

namespace platform {
namespace {

using navtest::DistanceXZ;

constexpr float kDt = 0.02f;

class NavCrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ground with a wall in the middle (open beyond |z| > 6) and a separate island to the east.
        geometry.AddPlane(-10, -10, 10, 10, 0);
        geometry.AddBox({-1, 0, -6}, {1, 3, 6});
        geometry.AddPlane(14, -4, 22, 4, 0);
        mesh = NavMeshData::Build(geometry, NavMeshBuildSettings{});
        ASSERT_NE(mesh, nullptr);
        crowd = std::make_unique<NavCrowd>(*mesh, 16, 1.0f);
    }
    // Steps until the agent arrives or `seconds` pass; returns the seconds taken.
    float RunUntilArrived(NavAgentId id, float seconds) {
        float t = 0;
        while (t < seconds && !crowd->arrived(id)) {
            crowd->Update(kDt);
            t += kDt;
        }
        return t;
    }
    NavMeshGeometry geometry;
    std::unique_ptr<NavMeshData> mesh;
    std::unique_ptr<NavCrowd> crowd;
};

TEST_F(NavCrowdTest, AgentsAreOnlyPlacedNearTheMesh) {
    EXPECT_TRUE(crowd->Add({-5, 0.5f, 0}, {}).valid());
    EXPECT_FALSE(crowd->Add({-5, 30, 0}, {}).valid());
    EXPECT_FALSE(crowd->Add({50, 0, 0}, {}).valid());
    const NavAgentId a = crowd->Add({-5, 0, 3}, {});
    EXPECT_NEAR(crowd->position(a).y, 0.0f, 0.05f);

    // Full crowd: no more agents; a removed id goes stale and its slot is reused.
    NavCrowd small(*mesh, 2, 1.0f);
    const NavAgentId first = small.Add({-5, 0, 0}, {});
    ASSERT_TRUE(small.Add({-5, 0, 2}, {}).valid());
    EXPECT_FALSE(small.Add({-5, 0, 4}, {}).valid());
    small.Remove(first);
    EXPECT_FALSE(small.Contains(first));
    const NavAgentId again = small.Add({-5, 0, 4}, {});
    ASSERT_TRUE(again.valid());
    EXPECT_NE(again, first);
    EXPECT_FALSE(small.SetDestination(first, {-5, 0, 8}));
}

struct ArrivalCase {
    float stoppingDistance;
};

class ArrivalTest : public NavCrowdTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ReachesTheDestinationAroundTheWallAndStopsWithinItsStoppingDistance) {
    NavAgentParams p;
    p.stoppingDistance = GetParam().stoppingDistance;
    const NavAgentId id = crowd->Add({-5, 0, 0}, p);
    ASSERT_TRUE(id.valid());
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(crowd->SetDestination(id, goal));
    EXPECT_TRUE(crowd->hasPath(id));
    EXPECT_FALSE(crowd->pathPending(id));
    EXPECT_EQ(crowd->pathStatus(id), NavMeshPathStatus::PathComplete);

    // Known at once, and measured along the path round the wall, not straight through it.
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, goal, -1, path));
    EXPECT_NEAR(crowd->remainingDistance(id), path.length(), 0.05f);
    EXPECT_GT(crowd->remainingDistance(id), 14.0f);

    // Remaining distance only shrinks on the way (the agent follows the path), and it is always the
    // length of the path from where the agent is now.
    float last = crowd->remainingDistance(id);
    float seconds = 0;
    NavMeshPath ahead;
    while (seconds < 20 && !crowd->arrived(id)) {
        crowd->Update(kDt);
        seconds += kDt;
        const float now = crowd->remainingDistance(id);
        EXPECT_LE(now, last + 0.05f);
        last = now;
        if (crowd->arrived(id)) break;
        ASSERT_TRUE(crowd->CopyPath(id, ahead));
        EXPECT_NEAR(now, ahead.length(), 1e-3f) << "after " << seconds << " s";
    }
    ASSERT_TRUE(crowd->arrived(id)) << "did not arrive in " << seconds << " s";
    EXPECT_LE(crowd->remainingDistance(id), p.stoppingDistance);
    EXPECT_LE(DistanceXZ(crowd->position(id), goal), p.stoppingDistance + 0.01f);
    // It went round the wall at about its speed: the path is ~15.6 long at 3.5 per second.
    EXPECT_GT(seconds, (path.length() - p.stoppingDistance) / p.speed);
    EXPECT_LT(seconds, (path.length() - p.stoppingDistance) / p.speed + 3.0f);

    // Arrived agents stay put.
    const Vector3 at = crowd->position(id);
    for (int i = 0; i < 50; ++i) crowd->Update(kDt);
    EXPECT_EQ(crowd->position(id), at);
    EXPECT_EQ(crowd->velocity(id), Vector3(0));
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest,
                         ::testing::Values(ArrivalCase{0.0f}, ArrivalCase{0.5f}, ArrivalCase{2.0f}));

TEST_F(NavCrowdTest, StoppedOrZeroSpeedAgentsAreHeldInPlaceAndResumeAtTheirSpeed) {
    NavAgentParams p;
    p.speed = 2.0f;
    p.acceleration = 100.0f;
    const NavAgentId id = crowd->Add({-5, 0, 8}, p);
    ASSERT_TRUE(crowd->SetDestination(id, {5, 0, 8}));
    for (int i = 0; i < 25; ++i) crowd->Update(kDt);
    EXPECT_NEAR(math::Magnitude(crowd->velocity(id)), 2.0f, 0.1f);

    for (bool useSpeed : {false, true}) {
        if (useSpeed) {
            NavAgentParams zero = p;
            zero.speed = 0.0f;
            crowd->SetParams(id, zero);
        } else {
            crowd->SetStopped(id, true);
        }
        crowd->Update(kDt);
        const Vector3 held = crowd->position(id);
        const float remaining = crowd->remainingDistance(id);
        for (int i = 0; i < 50; ++i) crowd->Update(kDt);
        EXPECT_EQ(crowd->position(id), held);
        EXPECT_EQ(crowd->velocity(id), Vector3(0));
        EXPECT_FLOAT_EQ(crowd->remainingDistance(id), remaining);
        EXPECT_TRUE(crowd->hasPath(id));

        if (useSpeed)
            crowd->SetParams(id, p);
        else
            crowd->SetStopped(id, false);
        for (int i = 0; i < 25; ++i) crowd->Update(kDt);
        EXPECT_NEAR(math::Magnitude(crowd->velocity(id)), 2.0f, 0.1f) << (useSpeed ? "speed" : "stopped");
        EXPECT_EQ(crowd->params(id).speed, 2.0f);
    }
    EXPECT_LT(RunUntilArrived(id, 10), 10);
}

TEST_F(NavCrowdTest, HeldAgentsAreNotPushedAside) {
    const NavAgentId still = crowd->Add({0, 0, 8}, {});
    const NavAgentId walker = crowd->Add({-5, 0, 8}, {});
    crowd->SetStopped(still, true);
    ASSERT_TRUE(crowd->SetDestination(walker, {5, 0, 8}));
    const Vector3 at = crowd->position(still);
    EXPECT_LT(RunUntilArrived(walker, 15), 15);
    EXPECT_EQ(crowd->position(still), at);
}

TEST_F(NavCrowdTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    const NavAgentId id = crowd->Add({-5, 0, 0}, {});
    ASSERT_TRUE(crowd->SetDestination(id, {18, 0, 0}));  // on the other island
    EXPECT_EQ(crowd->pathStatus(id), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(std::isfinite(crowd->remainingDistance(id)));
    EXPECT_LT(RunUntilArrived(id, 20), 20);
    EXPECT_NEAR(crowd->position(id).x, 9.4f, 0.4f);  // the east edge of the first island
    EXPECT_EQ(crowd->remainingDistance(id), 0.0f);

    // Off the mesh entirely: refused, and the current path is kept.
    EXPECT_FALSE(crowd->SetDestination(id, {0, 40, 0}));
    EXPECT_TRUE(crowd->hasPath(id));
}

TEST_F(NavCrowdTest, RemainingDistanceIsZeroWithoutAPathAndNewTargetsReleaseAnArrivedAgent) {
    const NavAgentId id = crowd->Add({-5, 0, 8}, {});
    EXPECT_FALSE(crowd->hasPath(id));
    EXPECT_EQ(crowd->remainingDistance(id), 0.0f);
    EXPECT_EQ(crowd->pathStatus(id), NavMeshPathStatus::PathInvalid);

    ASSERT_TRUE(crowd->SetDestination(id, {-3, 0, 8}));
    EXPECT_LT(RunUntilArrived(id, 5), 5);
    // The same point again changes nothing; a farther one sets it going.
    ASSERT_TRUE(crowd->SetDestination(id, {-3, 0, 8}));
    EXPECT_TRUE(crowd->arrived(id));
    ASSERT_TRUE(crowd->SetDestination(id, {3, 0, 8}));
    EXPECT_FALSE(crowd->arrived(id));
    EXPECT_NEAR(crowd->remainingDistance(id), 6.0f, 0.05f);
    EXPECT_LT(RunUntilArrived(id, 5), 5);

    crowd->ResetPath(id);
    EXPECT_FALSE(crowd->hasPath(id));
    EXPECT_EQ(crowd->remainingDistance(id), 0.0f);
}

TEST_F(NavCrowdTest, MovingTheTargetWithinItsPolygonFollowsIt) {
    // A destination re-issued every frame, creeping along at 1 per second: the agent catches up and
    // keeps close behind (braking near the end of its path makes it trail a little).
    const NavAgentId id = crowd->Add({-8, 0, 8}, {});
    Vector3 target{-6, 0, 8};
    for (int i = 0; i < 200; ++i) {
        target.x += 0.02f;
        ASSERT_TRUE(crowd->SetDestination(id, target));
        crowd->Update(kDt);
    }
    EXPECT_LT(DistanceXZ(crowd->position(id), target), 0.5f);
    EXPECT_LT(crowd->position(id).x, target.x);
}

TEST_F(NavCrowdTest, WarpMovesOntoTheMeshAndClearsThePath) {
    const NavAgentId id = crowd->Add({-5, 0, 0}, {});
    ASSERT_TRUE(crowd->SetDestination(id, {5, 0, 0}));
    ASSERT_TRUE(crowd->Warp(id, {18, 0.5f, 1}));
    EXPECT_NEAR(crowd->position(id).x, 18.0f, 0.01f);
    EXPECT_NEAR(crowd->position(id).y, 0.0f, 0.05f);
    EXPECT_FALSE(crowd->hasPath(id));
    EXPECT_FALSE(crowd->Warp(id, {100, 0, 0}));
    // It now lives on the east island.
    ASSERT_TRUE(crowd->SetDestination(id, {20, 0, -2}));
    EXPECT_EQ(crowd->pathStatus(id), NavMeshPathStatus::PathComplete);
}

TEST_F(NavCrowdTest, AgentsAvoidEachOther) {
    // Two agents walking head-on along the same line never overlap.
    NavAgentParams p;
    const NavAgentId a = crowd->Add({-8, 0, 8}, p);
    const NavAgentId b = crowd->Add({8, 0, 8}, p);
    ASSERT_TRUE(crowd->SetDestination(a, {8, 0, 8}));
    ASSERT_TRUE(crowd->SetDestination(b, {-8, 0, 8}));
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 600 && !(crowd->arrived(a) && crowd->arrived(b)); ++i) {
        crowd->Update(kDt);
        closest = std::min(closest, DistanceXZ(crowd->position(a), crowd->position(b)));
    }
    EXPECT_TRUE(crowd->arrived(a));
    EXPECT_TRUE(crowd->arrived(b));
    EXPECT_GT(closest, 2 * p.radius * 0.9f);
}

}  // namespace
}  // namespace platform
