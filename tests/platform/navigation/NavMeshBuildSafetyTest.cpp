// The mesh builder takes any settings code gives it: values out of range, not numbers, or sizes that
// would need a voxel grid no level can afford end in a mesh built with clamped values or in a refusal
// with a message, never in overflow or an endless build.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NavMeshBuildSafetyTest, AnySettingsBuildOrAreRefusedCleanly) {
    struct Case {
        const char* what;
        // A std::function lets lambdas of different types share one table.
        std::function<void(NavMeshBuildSettings&)> set;
    };
    const Case cases[] = {
        {"huge agent radius", [](auto& s) { s.agentRadius = 1e30f; }},
        {"infinite agent radius", [](auto& s) { s.agentRadius = kInf; }},
        {"agent radius not a number", [](auto& s) { s.agentRadius = kNaN; }},
        {"huge agent height", [](auto& s) { s.agentHeight = 1e30f; }},
        {"huge step height", [](auto& s) { s.stepHeight = 1e30f; }},
        {"tiny cell size", [](auto& s) { s.cellSize = 0.0005f; }},
        {"cell size not a number", [](auto& s) { s.cellSize = kNaN; }},
        {"negative cell height", [](auto& s) { s.cellHeight = -1.0f; }},
        {"huge region area", [](auto& s) { s.minRegionArea = 1e30f; }},
        {"slope not a number", [](auto& s) { s.maxSlope = kNaN; }},
        {"huge edge length", [](auto& s) { s.maxEdgeLength = 1e30f; }},
        {"huge tile size", [](auto& s) { s.tileSize = std::numeric_limits<int>::max(); }},
        {"huge detail distance", [](auto& s) { s.detailSampleDistance = 1e30f; }},
    };
    NavMeshGeometry g;
    // A small flat ground, 8 by 8 units, so that trouble in a case comes from its settings and not
    // from the geometry.
    g.AddPlane(-4, -4, 4, 4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshBuildSettings s;
        c.set(s);
        // Only a sanitized copy is inspected here. Build below gets the raw s, so it has to cope
        // with bad values by itself.
        const NavMeshBuildSettings clean = s.Sanitized();
        // These are the float settings; infinity and NaN must both have been replaced by something
        // finite.
        for (float v :
             {clean.agentRadius, clean.agentHeight, clean.stepHeight, clean.cellSize, clean.cellHeight,
              clean.maxSlope, clean.minRegionArea, clean.maxEdgeLength, clean.detailSampleDistance})
            EXPECT_TRUE(std::isfinite(v));
        // The lower bound matters because cell count grows with the inverse square of cell size:
        // 0.0005 would put 16000 cells along each side of this ground.
        EXPECT_GE(clean.cellSize, NavMeshBuildSettings::kMinCellSize);
        NavMeshBuildReport report;
        auto mesh = NavMeshData::Build(g, s, &report);
        // Either outcome is accepted, but the report must agree with the pointer, and a refusal
        // must say why.
        EXPECT_EQ(mesh != nullptr, report.built);
        EXPECT_TRUE(mesh || !report.message.empty());
    }
}

TEST(NavMeshBuildSafetyTest, GeometryNeedingTooLargeAGridIsRefused) {
    NavMeshGeometry g;
    // The plane is 2 million units wide, so even cells of one unit would give 4e12 of them.
    g.AddPlane(-1e6f, -1e6f, 1e6f, 1e6f, 0);
    NavMeshBuildReport report;
    EXPECT_EQ(NavMeshData::Build(g, NavMeshBuildSettings{}, &report), nullptr);
    // The message must name the setting that the caller can change.
    EXPECT_NE(report.message.find("raise cellSize"), std::string::npos) << report.message;

    NavMeshGeometry far;
    // The width, 2e38, still fits in a float, but the number of cells along it is far beyond any
    // integer type, so the size has to be checked before it is converted.
    far.AddPlane(-1e38f, -1, 1e38f, 1, 0);
    EXPECT_EQ(NavMeshData::Build(far, NavMeshBuildSettings{}, &report), nullptr);
    EXPECT_FALSE(report.message.empty());
}

}  // namespace
}  // namespace platform
