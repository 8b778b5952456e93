// Navigation meshes built from physics colliders on navigation-static objects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/navigation/NavTestGeometry.h"
#include "tests/support/TestEngine.h"

namespace platform {
namespace {

using navtest::DistanceXZ;
using navtest::SegmentHitsRectXZ;

constexpr std::uint32_t kNavStatic = std::uint32_t(StaticFlags::NavigationStatic);

class ColliderGeometryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().AddSystem<PhysicsSystem>();
        nav = &engine().AddSystem<NavigationSystem>();
    }
    BoxCollider& Box(const char* name, const Vector3& center, const Vector3& size, bool navStatic = true) {
        GameObject& g = CreateObject(name);
        g.transform().position(center);
        if (navStatic) g.staticFlags(kNavStatic);
        BoxCollider& box = g.AddComponent<BoxCollider>();
        box.size(size);
        return box;
    }
    // A 20 x 20 floor whose top is at y = 0, and a wall across the middle open beyond |z| > 6.
    void Level() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1.5f, 0}, {2, 3, 12});
    }
    // Colliders added in code do not rebuild by themselves; a scene load would build here.
    void Build() { ASSERT_TRUE(nav->Rebuild()) << nav->lastBuild().message; }
    NavigationSystem* nav = nullptr;
};

TEST_F(ColliderGeometryTest, BoxCollidersMakeTheGroundAndTheObstacles) {
    Level();
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        EXPECT_FALSE(SegmentHitsRectXZ(path.corners()[i - 1], path.corners()[i], -1.4f, -6.4f, 1.4f, 6.4f));
    EXPECT_NEAR(path.corners().front().y, 0.0f, 0.05f);
    // Boxes are solid: nothing to stand on inside the wall, but its top is an island of its own.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.2f, 0}, 0.9f, NavMesh::AllAreas).has_value());
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3.2f, 0}, 0.5f, NavMesh::AllAreas).has_value());
    NavMesh::CalculatePath({-5, 0, 0}, {0, 3, 0}, NavMesh::AllAreas, path);
    EXPECT_NE(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(ColliderGeometryTest, OnlyEnabledSolidCollidersOfNavigationStaticObjectsCount) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Each would block the straight line from (-5, 0, 0) to (5, 0, 0) if it counted.
    Box("Loose", {0, 1.5f, 0}, {2, 3, 20}, /*navStatic=*/false);
    Box("Trigger", {2, 1.5f, 0}, {1, 3, 20}).isTrigger(true);
    Box("Disabled", {-2, 1.5f, 0}, {1, 3, 20}).enabled(false);
    GameObject& inactive = Box("Inactive", {3, 1.5f, 0}, {1, 3, 20}).gameObject();
    inactive.SetActive(false);
    Build();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.length(), 10.0f, 0.05f);

    // Marked later and rebuilt on request: the loose box now walls the two halves apart.
    Box("Loose2", {0, 1.5f, 0}, {2, 3, 20});
    nav->RequestRebuild();
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

TEST_F(ColliderGeometryTest, RotatedAndRoundCollidersKeepTheirShape) {
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    // A long wall turned 45 degrees about y: the path must go round its ends, not its box bounds.
    BoxCollider& wall = Box("Diagonal", {0, 1.5f, 0}, {2, 3, 16});
    wall.transform().eulerAngles({0, 45, 0});
    GameObject& ball = CreateObject("Boulder");
    ball.staticFlags(kNavStatic);
    ball.transform().position({8, 2, -8});
    ball.AddComponent<SphereCollider>().radius(2.0f);
    Build();

    EXPECT_FALSE(NavMesh::SamplePosition({8, 0.1f, -8}, 1.0f, NavMesh::AllAreas).has_value());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.1f, 0}, 1.0f, NavMesh::AllAreas).has_value());
    // Next to the wall, along its diagonal, there is ground.
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.1f, -3}, 0.5f, NavMesh::AllAreas).has_value());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 4}, {4, 0, -4}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.length(), 16.0f);  // round an end of the 16-long wall
}

TEST_F(ColliderGeometryTest, MeshCollidersAreWalkableSurfaces) {
    // A ramp up to a deck, as one mesh collider of open triangles (either winding).
    GameObject& g = CreateObject("Ramp");
    g.staticFlags(kNavStatic);
    const float h = 2.0f;
    std::vector<Vector3> v = {{-10, 0, -3}, {0, h, -3}, {0, h, 3}, {-10, 0, 3}, {10, h, -3}, {10, h, 3}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
    g.AddComponent<MeshCollider>().SetMesh(v, idx);
    Build();

    auto hit = NavMesh::SamplePosition({-5, 3, 0}, 3.0f, NavMesh::AllAreas);
    ASSERT_TRUE(hit.has_value()) << nav->lastBuild().message;
    EXPECT_NEAR(hit->position.y, h / 2, 0.15f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0.4f, 0}, {8, h, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(ColliderGeometryTest, AnAgentCrossesTheColliderLevel) {
    Level();
    Build();
    GameObject& g = CreateObject("Soldier");
    g.transform().position({-6, 1, 2});  // dropped from above; it lands on the floor
    NavMeshAgent& agent = g.AddComponent<NavMeshAgent>();
    agent.stoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination({6, 0, -2}));
    EXPECT_NEAR(g.transform().position().y, 0.0f, 0.05f);
    for (int i = 0; i < 500 && agent.remainingDistance() > agent.stoppingDistance(); ++i) Step();
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance());
    EXPECT_LE(DistanceXZ(g.transform().position(), {6, 0, -2}), 0.51f);
}

}  // namespace
}  // namespace platform
