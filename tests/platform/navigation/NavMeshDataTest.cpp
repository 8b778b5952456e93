// The navigation mesh on raw triangles: building, path queries and nearest-point queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/navigation/NavMeshData.h"
#include "tests/platform/navigation/NavTestGeometry.h"

namespace platform {
namespace {

using navtest::SegmentHitsRectXZ;

TEST(NavMeshDataTest, EmptyOrUnwalkableGeometryBuildsNothingAndSaysWhy) {
    NavMeshBuildReport report;
    EXPECT_EQ(NavMeshData::Build(NavMeshGeometry{}, NavMeshBuildSettings{}, &report), nullptr);
    EXPECT_FALSE(report.built);
    EXPECT_FALSE(report.message.empty());

    // A wall alone: far too steep to stand on.
    NavMeshGeometry wall;
    const Vector3 v[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(wall.AddTriangles(v, idx));
    EXPECT_EQ(NavMeshData::Build(wall, NavMeshBuildSettings{}, &report), nullptr);
    EXPECT_FALSE(report.message.empty());
}

TEST(NavMeshDataTest, WindingOfTheInputDoesNotMatter) {
    // The same ground wound both ways must give the same walkable mesh.
    for (bool flipped : {false, true}) {
        NavMeshGeometry g;
        const Vector3 v[4] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        const int up[6] = {0, 2, 1, 0, 3, 2};
        const int down[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(g.AddTriangles(v, flipped ? down : up));
        auto mesh = NavMeshData::Build(g, NavMeshBuildSettings{});
        ASSERT_NE(mesh, nullptr) << "flipped=" << flipped;
        auto hit = mesh->SamplePosition({0, 1, 0}, 2.0f, -1);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->position.y, 0.0f, 0.05f);
    }
}

class ObstacleCourse : public ::testing::Test {
protected:
    void SetUp() override {
        geometry.AddPlane(-10, -10, 10, 10, 0);
        // A wall across the middle, open at both ends of z only beyond |z| > 6.
        geometry.AddBox({-1, 0, -6}, {1, 3, 6});
        mesh = NavMeshData::Build(geometry, settings, &report);
        ASSERT_NE(mesh, nullptr) << report.message;
    }
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    NavMeshBuildReport report;
    std::unique_ptr<NavMeshData> mesh;
};

TEST_F(ObstacleCourse, PathAroundAnObstacleHasCornersThatAvoidIt) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, -1, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& c = path.corners();
    ASSERT_GE(c.size(), 3u);  // start, at least one turn, end
    EXPECT_NEAR(c.front().x, -5.0f, 0.1f);
    EXPECT_NEAR(c.back().x, 5.0f, 0.1f);
    // Every leg keeps clear of the wall by (nearly) the agent radius.
    const float clearance = settings.agentRadius * 0.8f;
    for (std::size_t i = 1; i < c.size(); ++i)
        EXPECT_FALSE(
            SegmentHitsRectXZ(c[i - 1], c[i], -1 - clearance, -6 - clearance, 1 + clearance, 6 + clearance))
            << "leg " << i;
    // It goes round an end of the wall: longer than the straight line, no longer than a wide detour.
    EXPECT_GT(path.length(), 2 * std::sqrt(25.0f + 36.0f) - 0.5f);
    EXPECT_LT(path.length(), 2 * std::sqrt(36.0f + 49.0f) + 0.5f);
}

TEST_F(ObstacleCourse, QueriesReuseThePathAndReportInvalidWhenAnEndIsOffTheMesh) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, -1, path));
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 0}, {50, 0, 0}, -1, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
    EXPECT_FALSE(mesh->CalculatePath({-5, 40, 0}, {5, 0, 0}, -1, path));
    // No area selected: nothing to walk on.
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, 0, path));
}

TEST_F(ObstacleCourse, TheInsideOfASolidIsNotWalkableButItsTopIs) {
    // Inside the wall (3 high, taller than the agent) there must be no floor to snap to.
    EXPECT_FALSE(mesh->SamplePosition({0, 0.3f, 0}, 0.9f, -1).has_value());
    auto top = mesh->SamplePosition({0, 3.5f, 0}, 1.0f, -1);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->position.y, 3.0f, 0.1f);
    // The top is an island of its own: no complete path up there from the ground.
    NavMeshPath path;
    mesh->CalculatePath({-5, 0, 0}, {0, 3, 0}, -1, path);
    EXPECT_NE(path.status(), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshDataTest, DisconnectedIslandsGiveNoCompletePath) {
    NavMeshGeometry g;
    g.AddPlane(-10, -5, -2, 5, 0);
    g.AddPlane(2, -5, 10, 5, 0);
    auto mesh = NavMeshData::Build(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);

    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, -1, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    // The partial path ends at the edge of the first island nearest to the target.
    EXPECT_LT(path.corners().back().x, -2.3f);
    EXPECT_GT(path.corners().back().x, -2.9f);
    // Within one island the path is complete.
    ASSERT_TRUE(mesh->CalculatePath({3, 0, -3}, {9, 0, 3}, -1, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.length(), std::sqrt(36.0f + 36.0f), 0.05f);
}

struct SampleCase {
    const char* name;
    Vector3 position;
    float maxDistance;
    int areaMask;
    std::optional<Vector3> expected;  // none: no hit
};

class SampleTest : public ::testing::TestWithParam<SampleCase> {
protected:
    static void SetUpTestSuite() {
        NavMeshGeometry g;
        g.AddPlane(-10, -5, -2, 5, 0, /*area=*/0);
        g.AddPlane(2, -5, 10, 5, 1, /*area=*/3);
        mesh_ = NavMeshData::Build(g, NavMeshBuildSettings{}).release();
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    static NavMeshData* mesh_;
};
NavMeshData* SampleTest::mesh_ = nullptr;

TEST_P(SampleTest, SnapsOntoTheMeshOrReportsNone) {
    ASSERT_NE(mesh_, nullptr);
    const SampleCase& c = GetParam();
    auto hit = mesh_->SamplePosition(c.position, c.maxDistance, c.areaMask);
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (!hit) return;
    // Island edges come out within a cell or two of the agent radius from the geometry's edge.
    EXPECT_NEAR(hit->position.x, c.expected->x, 0.25f);
    EXPECT_NEAR(hit->position.y, c.expected->y, 0.05f);
    EXPECT_NEAR(hit->position.z, c.expected->z, 0.25f);
    EXPECT_NEAR(hit->distance, math::Distance(c.position, hit->position), 1e-4f);
    EXPECT_LE(hit->distance, c.maxDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTest,
    ::testing::Values(SampleCase{"above", {-6, 1.5f, 0}, 2.0f, -1, Vector3{-6, 0, 0}},
                      SampleCase{"below", {-6, -0.5f, 1}, 1.0f, -1, Vector3{-6, 0, 1}},
                      SampleCase{"too_far_above", {-6, 3, 0}, 2.0f, -1, std::nullopt},
                      // In the gap: the nearest point is on the eroded edge of the left island.
                      SampleCase{"gap_left", {-1, 0, 0}, 2.0f, -1, Vector3{-2.5f, 0, 0}},
                      SampleCase{"gap_out_of_reach", {0, 0, 0}, 1.0f, -1, std::nullopt},
                      // The right island is area 3 and one unit higher.
                      SampleCase{"area_selected", {6, 1, 0}, 0.5f, 1 << 3, Vector3{6, 1, 0}},
                      SampleCase{"area_excluded", {-6, 0, 0}, 3.0f, 1 << 3, std::nullopt},
                      SampleCase{"no_area", {-6, 0, 0}, 3.0f, 0, std::nullopt},
                      SampleCase{"far_outside", {500, 0, 0}, 10.0f, -1, std::nullopt},
                      SampleCase{"huge_radius", {0, 0, 0}, 1e30f, -1, Vector3{-2.5f, 0, 0}},
                      SampleCase{"negative_radius", {-6, 0, 0}, -1.0f, -1, std::nullopt}),
    [](const ::testing::TestParamInfo<SampleCase>& p) { return std::string(p.param.name); });

TEST(NavMeshDataTest, HitMaskNamesTheAreaOfThePolygon) {
    NavMeshGeometry g;
    g.AddPlane(-10, -5, -2, 5, 0, 0);
    g.AddPlane(2, -5, 10, 5, 0, 5);
    auto mesh = NavMeshData::Build(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->SamplePosition({-6, 0, 0}, 1, -1)->mask, 1 << 0);
    EXPECT_EQ(mesh->SamplePosition({6, 0, 0}, 1, -1)->mask, 1 << 5);
}

TEST(NavMeshDataTest, LargeLevelsAreSplitIntoTiles) {
    NavMeshGeometry g;
    g.AddPlane(-60, -60, 60, 60, 0);
    NavMeshBuildSettings s;
    s.cellSize = 0.3f;
    s.tileSize = 64;
    NavMeshBuildReport report;
    auto mesh = NavMeshData::Build(g, s, &report);
    ASSERT_NE(mesh, nullptr) << report.message;
    EXPECT_GT(mesh->tileCount(), 16);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-55, 0, -55}, {55, 0, 55}, -1, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 110.0f, 0.5f);
}

TEST(NavMeshDataTest, SlopesAndStepsFollowTheAgentSettings) {
    // A ramp of 20 degrees next to a ramp of 40 degrees, and a 0.3 step up onto a platform.
    auto rampTop = [](float angle) { return 4.0f * std::tan(angle * kDeg2Rad); };
    struct Case {
        float maxSlope;
        bool gentleWalkable;
        bool steepWalkable;
    } cases[] = {{30, true, false}, {50, true, true}, {10, false, false}};
    for (const Case& c : cases) {
        NavMeshGeometry g;
        const float hGentle = rampTop(20), hSteep = rampTop(40);
        const Vector3 gentle[4] = {{0, 0, 0}, {4, hGentle, 0}, {4, hGentle, 4}, {0, 0, 4}};
        const Vector3 steep[4] = {{0, 0, 10}, {4, hSteep, 10}, {4, hSteep, 14}, {0, 0, 14}};
        const int idx[6] = {0, 2, 1, 0, 3, 2};
        g.AddTriangles(gentle, idx);
        g.AddTriangles(steep, idx);
        NavMeshBuildSettings s;
        s.maxSlope = c.maxSlope;
        auto mesh = NavMeshData::Build(g, s);
        auto onGentle = mesh ? mesh->SamplePosition({2, hGentle / 2, 2}, 0.5f, -1) : std::nullopt;
        auto onSteep = mesh ? mesh->SamplePosition({2, hSteep / 2, 12}, 0.5f, -1) : std::nullopt;
        EXPECT_EQ(onGentle.has_value(), c.gentleWalkable) << "maxSlope " << c.maxSlope;
        EXPECT_EQ(onSteep.has_value(), c.steepWalkable) << "maxSlope " << c.maxSlope;
    }

    for (float step : {0.2f, 0.5f}) {
        NavMeshGeometry g;
        g.AddPlane(-10, -3, 10, 3, 0);
        g.AddBox({0, 0, -3}, {10, 0.3f, 3});
        NavMeshBuildSettings s;
        s.stepHeight = step;
        auto mesh = NavMeshData::Build(g, s);
        ASSERT_NE(mesh, nullptr);
        NavMeshPath path;
        mesh->CalculatePath({-6, 0, 0}, {6, 0.3f, 0}, -1, path);
        EXPECT_EQ(path.status() == NavMeshPathStatus::PathComplete, step >= 0.3f) << "step " << step;
    }
}

}  // namespace
}  // namespace platform
