// The dolly path body (units, loop and clamp, smooth paths, empty paths) and the global input-axis hook.
#include "tests/platform/vcam/VcamTestSupport.h"

namespace platform::testing {
namespace {

class DollyTest : public VcamTest {
protected:
    VirtualCamera& OnPath(DollyPath& path, float position,
                          PathPositionUnits units = PathPositionUnits::PathUnits) {
        VirtualCamera& v = MakeVcam("Dolly", 10);
        v.body(VcamBody::TrackedDolly);
        v.trackedDolly().path = &path;
        v.trackedDolly().pathPosition = position;
        v.trackedDolly().positionUnits = units;
        return v;
    }
};

TEST_F(DollyTest, PositionsAreClampedOnAnOpenPathAndWrappedOnALoopedOne) {
    // A square of side 10; open it runs 0..3, looped 0..4.
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        bool looped;
        float position;
        PathPositionUnits units;
        Vector3 expected;
        float stored;
    };
    const Case cases[] = {
        {false, 1.5f, PathPositionUnits::PathUnits, {10, 0, 5}, 1.5f},
        {false, 7.0f, PathPositionUnits::PathUnits, {0, 0, 10}, 3.0f},
        {false, -2.0f, PathPositionUnits::PathUnits, {0, 0, 0}, 0.0f},
        {false, 0.5f, PathPositionUnits::Normalized, {10, 0, 5}, 0.5f},
        {false, 2.0f, PathPositionUnits::Normalized, {0, 0, 10}, 1.0f},
        {true, 3.5f, PathPositionUnits::PathUnits, {0, 0, 5}, 3.5f},
        {true, 5.25f, PathPositionUnits::PathUnits, {10, 0, 2.5f}, 1.25f},
        {true, -0.5f, PathPositionUnits::PathUnits, {0, 0, 5}, 3.5f},
        {true, 1.25f, PathPositionUnits::Normalized, {10, 0, 0}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "looped " << c.looped << " position " << c.position);
        DollyPath& path = MakePath(square, c.looped);
        VirtualCamera& v = OnPath(path, c.position, c.units);
        Step();
        ExpectNear(mainCamera->transform().position(), c.expected);
        EXPECT_NEAR(v.trackedDolly().pathPosition, c.stored, 1e-4f);
        Destroy(v.gameObject());
        Destroy(path.gameObject());
        Step();
    }
}

TEST_F(DollyTest, PathOffsetCameraUpAndTheSmoothPathFollowTheTrack) {
    DollyPath& path = MakePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    path.transform().position({0, 5, 0});  // waypoints are in the path object's space
    VirtualCamera& v = OnPath(path, 0.5f);
    v.trackedDolly().pathOffset = {1, 2, 0};  // right and up of the direction of travel (+Z)
    v.trackedDolly().cameraUp = DollyCameraUp::Path;
    Step();
    ExpectNear(mainCamera->transform().position(), {1, 7, 5});
    ExpectNear(mainCamera->transform().forward(), {0, 0, 1});

    // Smooth: still through the waypoints, and off the straight line between them.
    path.smooth = true;
    v.trackedDolly().pathOffset = {0, 0, 0};
    v.trackedDolly().pathPosition = 1.0f;
    Step();
    ExpectNear(mainCamera->transform().position(), {0, 5, 10});
    v.trackedDolly().pathPosition = 1.5f;
    Step();
    const Vector3 mid = mainCamera->transform().position();
    EXPECT_NEAR(mid.x, 5.0f, 0.5f);
    EXPECT_GT(mid.z, 10.0f);  // the curve swings outwards around the corner
}

TEST_F(DollyTest, AnEmptyOrMissingPathLeavesTheCameraWhereItIs) {
    DollyPath& path = MakePath({});
    VirtualCamera& v = OnPath(path, 3.0f);
    v.transform().position({4, 4, 4});
    Step(2);
    ExpectNear(mainCamera->transform().position(), {4, 4, 4});
    v.trackedDolly().path = nullptr;
    Step();
    ExpectNear(mainCamera->transform().position(), {4, 4, 4});
    // One waypoint: every position is that point.
    path.waypoints.push_back({{1, 2, 3}, 0.0f});
    v.trackedDolly().path = &path;
    Step();
    ExpectNear(mainCamera->transform().position(), {1, 2, 3});
    EXPECT_EQ(log().entries().size(), 0u);
}

class InputAxisHookTest : public VcamTest {};

TEST_F(InputAxisHookTest, CamerasReadAxesThroughTheHookWhichDefaultsToInput) {
    VirtualCamera& v = MakeVcam("Pov", 10);
    v.aim(VcamAim::Pov);
    v.pov().vertical.invert = false;
    v.pov().horizontal.gain = 2.0f;

    // Default: platform::Input.
    EXPECT_TRUE(VcamInput::GetInputAxis.isDefault());
    input.SetAxis("Mouse X", 5.0f);
    Step();
    EXPECT_FLOAT_EQ(v.pov().horizontal.value, 10.0f);
    EXPECT_FLOAT_EQ(VcamInput::GetInputAxis("Mouse X"), 5.0f);

    // A provider of the game's own replaces it; the names asked for are the authored ones.
    std::vector<std::string> asked;
    VcamInput::GetInputAxis = [&](std::string_view axis) {
        asked.emplace_back(axis);
        return axis == "Mouse Y" ? 100.0f : 1.0f;
    };
    Step();
    EXPECT_FLOAT_EQ(v.pov().horizontal.value, 12.0f);
    EXPECT_FLOAT_EQ(v.pov().vertical.value, 70.0f);  // clamped to its range
    EXPECT_EQ(asked, (std::vector<std::string>{"Mouse X", "Mouse Y"}));
    ExpectNear(mainCamera->transform().eulerAngles(), {70, 12, 0}, 1e-2f);

    // No provider: every axis reads 0.
    VcamInput::GetInputAxis = nullptr;
    Step();
    EXPECT_FLOAT_EQ(v.pov().horizontal.value, 12.0f);
    EXPECT_EQ(VcamInput::GetInputAxis("Mouse X"), 0.0f);
}

TEST_F(InputAxisHookTest, ANewEngineStartsWithTheDefaultProvider) {
    VcamInput::GetInputAxis = [](std::string_view) { return 3.0f; };
    {
        TestEngine other;
        EXPECT_TRUE(VcamInput::GetInputAxis.isDefault());
    }
    EXPECT_TRUE(VcamInput::GetInputAxis.isDefault());
}

}  // namespace
}  // namespace platform::testing
