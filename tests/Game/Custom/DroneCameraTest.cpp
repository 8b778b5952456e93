/*
 * Runs the drone camera, its helper components and the player's ball frame by frame, and checks
 * what reaches the recomposer, the dolly, the constraint or the body. Most tests build an object
 * inactive, set its fields, activate it, script the input axes and then call Step, because
 * components pick up their settings on activation. The numbers rest on a frame of 0.02 seconds: a
 * smoothing speed of 50 closes the whole gap in one frame, 10 a fifth and 5 a tenth. The fixtures'
 * pointers follow the object built last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/Custom/DroneCameraController.h"
#include "Game/Custom/PlayerController.h"
#include "Game/Utility/CameraAxisInputMapper.h"
#include "Game/Utility/CameraPathValueSetter.h"
#include "Game/Utility/CameraRecomposerSettings.h"
#include "Game/Utility/CameraTargetProvider.h"
#include "Game/Utility/ConstraintSourceProvider.h"
#include "Game/Utility/CrosshairTarget.h"
#include "Game/Variables.h"
#include "platform/animation/Constraints.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vcam/DollyPath.h"
#include "platform/vcam/VcamInput.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/Game/Custom/DroneCamFixture.h"

namespace {

using dronecam_test::DroneCamTest;
using dronecam_test::ExpectNear;
using Game::Custom::DroneCameraController;
using platform::CameraRecomposer;
using platform::Vector3;

class DroneCameraTest : public DroneCamTest {
protected:
    // A controller on an inactive object with its recomposer; activate with Wake().
    DroneCameraController& MakeController(float smoothing, float startTilt = 0.0f, float startPan = 0.0f) {
        // Inactive, so that the references, speeds and starting angles are in place before the
        // controller wakes and reads them.
        platform::GameObject& g = CreateInactive("drone camera");
        // Each call redirects `recomposer` to the new object; a test with two controllers must
        // save the first pointer itself.
        recomposer = &g.AddComponent<CameraRecomposer>();
        recomposer->tilt(startTilt);
        recomposer->pan(startPan);
        auto& c = g.AddComponent<DroneCameraController>();
        c.cameraRecomposer = recomposer;
        c.tiltSpeed.m_speed = smoothing;
        c.panSpeed.m_speed = smoothing;
        c.zoomSpeed.m_speed = smoothing;
        return c;
    }
    void Wake(DroneCameraController& c) { c.gameObject().SetActive(true); }

    CameraRecomposer* recomposer = nullptr;
};

TEST_F(DroneCameraTest, PanFollowsTheSmoothedHorizontalDragPerFrame) {
    DroneCameraController& fast = MakeController(50.0f);  // speed x frame time = 1: no smoothing
    Wake(fast);
    input.SetAxis("Mouse X", 1.0f);
    Step();
    const float first = recomposer->pan();
    Step();
    // A drag of 1 turns the pan by 0.5 per frame, at once and evenly, since nothing is smoothed.
    EXPECT_NEAR(first, 0.5f, 1e-5f);
    EXPECT_NEAR(recomposer->pan() - first, 0.5f, 1e-5f);

    // Saved before the next MakeController call overwrites the member.
    CameraRecomposer* fastRecomposer = recomposer;
    DroneCameraController& slow = MakeController(10.0f);  // 0.2 of the gap per frame
    Wake(slow);
    float previous = recomposer->pan();
    float lastStep = 0.0f;
    // The steps grow as 0.5 x (1 - 0.8^n): 0.1, 0.18, 0.244 and so on. After 40 frames the
    // shortfall is below 0.0001, well inside the tolerance of the check after the loop.
    for (int i = 0; i < 40; ++i) {
        Step();
        const float stepSize = recomposer->pan() - previous;
        // The small slack is for rounding once the steps level off near 0.5.
        EXPECT_GT(stepSize, lastStep - 1e-6f);
        EXPECT_LE(stepSize, 0.5f + 1e-6f);
        lastStep = stepSize;
        previous = recomposer->pan();
    }
    EXPECT_NEAR(lastStep, 0.5f, 1e-3f);
    // Both read the same axis, but the slow one never makes up its lag: about 18 degrees against
    // 21 for the fast one, which also ran two frames more.
    EXPECT_GT(fastRecomposer->pan(), recomposer->pan());
}

TEST_F(DroneCameraTest, KeepsTiltAndPanInsideTheirRanges) {
    DroneCameraController& c = MakeController(50.0f, 10.0f, 0.0f);
    // x is the lower and y the upper bound, in degrees.
    c.tiltRange = Game::OptionalVector2(platform::Vector2(-30.0f, 60.0f));
    c.panRange = Game::OptionalVector2(platform::Vector2(-45.0f, 45.0f));
    Wake(c);
    EXPECT_FLOAT_EQ(c.tilt, 10.0f);  // taken from the recomposer at creation

    // The signs alternate so that both ends of both ranges are pushed against. Even the weakest
    // pan drag, 3, covers 3 x 0.5 x 60 = 90 degrees, the full width of the pan range.
    const struct { float x, y; } drags[] = {{8, -8}, {-8, 8}, {3, -5}, {-9, 9}};
    for (const auto& d : drags) {
        input.SetAxis("Mouse X", d.x);
        input.SetAxis("Mouse Y", d.y);
        for (int i = 0; i < 60; ++i) {
            Step();
            // Checked after every frame, so an overshoot that is corrected a frame later still
            // fails.
            ASSERT_GE(recomposer->tilt(), -30.0f);
            ASSERT_LE(recomposer->tilt(), 60.0f);
            ASSERT_GE(recomposer->pan(), -45.0f);
            ASSERT_LE(recomposer->pan(), 45.0f);
        }
    }
    // A positive vertical drag lowers the tilt down to its floor.
    EXPECT_FLOAT_EQ(recomposer->tilt(), -30.0f);
    // The last drag has a negative x, which leaves the pan at its lower end.
    EXPECT_FLOAT_EQ(recomposer->pan(), -45.0f);

    // Only the tilt is released; the pan must go on stopping at its own bound under the same drag.
    c.tiltRange.enabled = false;
    Step(60);
    EXPECT_LT(recomposer->tilt(), -100.0f);  // unbounded once the range is off
    EXPECT_FLOAT_EQ(recomposer->pan(), -45.0f);
}

TEST_F(DroneCameraTest, AReversedRangeStillBounds) {
    DroneCameraController& c = MakeController(50.0f);
    // The larger value comes first. The tilt starts at 0, between the two, and an upward drag has
    // to stop at 60 as if the bounds were in order.
    c.tiltRange = Game::OptionalVector2(platform::Vector2(60.0f, -30.0f));
    Wake(c);
    input.SetAxis("Mouse Y", -10.0f);
    Step(100);
    EXPECT_FLOAT_EQ(recomposer->tilt(), 60.0f);
}

TEST_F(DroneCameraTest, EasesTheZoomWhileTheSettingsWriteItAtOnce) {
    DroneCameraController& c = MakeController(5.0f);  // 0.1 of the gap per frame
    Wake(c);
    Step();
    EXPECT_NEAR(recomposer->zoomScale(), 0.1f, 1e-5f);  // rising from 0 towards 1
    Step(100);
    EXPECT_NEAR(recomposer->zoomScale(), 1.0f, 1e-3f);

    c.SetZoomScale(2.0f);
    Step();
    // A tenth of the gap from 1 to 2. The tolerance also covers the little that was left of the
    // first approach.
    EXPECT_NEAR(recomposer->zoomScale(), 1.1f, 1e-3f);
    Step(100);
    EXPECT_NEAR(recomposer->zoomScale(), 2.0f, 1e-3f);

    // Acts on the same recomposer as the controller, but writes straight to it: the values are
    // there without a Step.
    auto& settings = c.gameObject().AddComponent<Game::Utility::CameraRecomposerSettings>();
    settings.SetZoomScale(3.0f);
    EXPECT_FLOAT_EQ(recomposer->zoomScale(), 3.0f);
    settings.SetTilt(12.0f);
    settings.SetDutch(7.0f);
    EXPECT_FLOAT_EQ(recomposer->tilt(), 12.0f);
    EXPECT_FLOAT_EQ(recomposer->dutch(), 7.0f);
    Step();  // the controller writes its own eased zoom and its tilt again
    // The controller eases from its own stored zoom, not from what it finds in the recomposer;
    // starting from 3 would have given 2.9 here.
    EXPECT_NEAR(recomposer->zoomScale(), 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(recomposer->tilt(), 0.0f);
}

TEST_F(DroneCameraTest, RecomposerSettingsWithoutARecomposerDoNothing) {
    platform::GameObject& g = CreateObject("settings");
    // There is no recomposer on this object, so each setter has to return without touching
    // anything.
    auto& settings = g.AddComponent<Game::Utility::CameraRecomposerSettings>();
    settings.SetTilt(1.0f);
    settings.SetPan(1.0f);
    settings.SetDutch(1.0f);
    settings.SetZoomScale(1.0f);
    EXPECT_FALSE(settings.recomposer().held());
}

TEST_F(DroneCameraTest, AxisMapperFeedsTheTouchAxesAndWarnsOncePerUnknownName) {
    platform::GameObject& g = CreateInactive("mapper");
    g.AddComponent<CameraRecomposer>();
    auto& mapper = g.AddComponent<Game::Utility::CameraAxisInputMapper>();
    // Activation installs the mapper as the provider behind VcamInput::GetInputAxis.
    g.SetActive(true);
    input.SetAxis("Mouse X", 0.25f);
    input.SetAxis("Mouse Y", -0.5f);
    input.SetAxis("Mouse ScrollWheel", 3.0f);
    Step();
    EXPECT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse X"), 0.25f);
    EXPECT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse Y"), -0.5f);

    // The scripted value is 3, yet an axis the mapper does not know reads as 0. Three reads may
    // log one warning only.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(log().CountContaining(platform::LogLevel::Warning, "Input <Mouse ScrollWheel> not recognized."),
              1u);
    // A second unknown name gets a warning of its own, which brings the total to two.
    EXPECT_FLOAT_EQ(mapper.HandleAxisInputDelegate("Horizontal"), 0.0f);
    EXPECT_EQ(log().CountContaining("not recognized."), 2u);

    // A camera reading an unknown axis every frame adds no more warnings.
    MakeMainCamera();
    platform::GameObject& v = CreateObject("pov camera");
    auto& cam = v.AddComponent<platform::VirtualCamera>();
    cam.aim(platform::VcamAim::Pov);
    // Points the camera at a name that has already been warned about, so the count must stay at
    // two through ten frames.
    cam.pov().vertical.name = "Mouse ScrollWheel";
    Step(10);
    EXPECT_EQ(log().CountContaining("not recognized."), 2u);

    g.SetActive(false);
    // Deactivating the mapper takes the provider away, and a read without a provider gives 0 even
    // though the scripted axis is still 0.25.
    EXPECT_FALSE(static_cast<bool>(platform::VcamInput::GetInputAxis));
    EXPECT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse X"), 0.0f);
}

TEST_F(DroneCameraTest, DestroyingTheMapperLeavesNoProvider) {
    platform::GameObject& g = CreateObject("mapper");
    g.AddComponent<Game::Utility::CameraAxisInputMapper>();
    input.SetAxis("Mouse X", 1.0f);
    Step();
    ASSERT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse X"), 1.0f);
    // A second mapper replaces the first; destroying it clears the provider.
    platform::GameObject& h = CreateObject("second mapper");
    h.AddComponent<Game::Utility::CameraAxisInputMapper>();
    // The provider is cleared, not handed back: the first mapper is still alive and the axis still
    // at 1, yet the read gives 0.
    platform::DestroyImmediate(h);
    EXPECT_FLOAT_EQ(platform::VcamInput::GetInputAxis("Mouse X"), 0.0f);
}

// Builds a dolly track and a camera rig whose setter moves the camera along it. `path` and `cam`
// belong to the latest MakeSetter call.
class CameraPathTest : public DroneCamTest {
protected:
    Game::Utility::CameraPathValueSetter& MakeSetter(int waypoints, bool looped, bool dolly = true) {
        platform::GameObject& track = CreateObject("track");
        path = &track.AddComponent<platform::DollyPath>();
        // Waypoints lie 10 apart along z, so path position n is the point z = 10n.
        for (int i = 0; i < waypoints; ++i) path->waypoints.push_back({Vector3(0, 0, 10.0f * i), 0.0f});
        path->looped = looped;
        platform::GameObject& rig = CreateInactive("rig");
        platform::GameObject& camObject = CreateObject("vcam", &rig.transform());
        cam = &camObject.AddComponent<platform::VirtualCamera>();
        // With `dolly` false the path is still assigned, but the camera body does not follow it.
        if (dolly) cam->body(platform::VcamBody::TrackedDolly);
        cam->trackedDolly().path = path;
        auto& setter = rig.AddComponent<Game::Utility::CameraPathValueSetter>();  // finds the camera below
        rig.SetActive(true);
        return setter;
    }
    platform::DollyPath* path = nullptr;
    platform::VirtualCamera* cam = nullptr;
};

TEST_F(CameraPathTest, PlacesTheCameraOnThePathWithinItsRange) {
    auto& setter = MakeSetter(5, false);
    ASSERT_EQ(setter.m_Cam.get(), cam);
    // Picks the integer overload, which must end in the same place as the float one.
    setter.Set(std::int32_t{3});
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 3.0f);
    EXPECT_FLOAT_EQ(setter.m_value, 3.0f);
    Step();
    // The position is written at once, but the camera itself moves only when a frame runs:
    // waypoint 3 is z = 30.
    ExpectNear(cam->transform().position(), Vector3(0, 0, 30));

    // Five waypoints on an open path give positions 0 to 4. Values outside go to the nearer end,
    // and NaN, which no comparison would catch, goes to 0.
    const struct {
        float given, placed;
    } cases[] = {{1.5f, 1.5f}, {10.0f, 4.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        setter.Set(c.given);
        EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, c.placed) << c.given;
    }
    setter.m_value = 2.0f;
    // Without an argument the stored m_value is applied, here one written directly to the field.
    setter.Set();
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 2.0f);

    // In normalized units the path runs from 0 to 1 whatever its number of waypoints, so 1.5 ends
    // at 1.
    cam->trackedDolly().positionUnits = platform::PathPositionUnits::Normalized;
    setter.Set(1.5f);
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 1.0f);
}

TEST_F(CameraPathTest, WrapsOnALoopAndSkipsWhatCannotBePlaced) {
    auto& looped = MakeSetter(4, true);
    looped.Set(5.0f);
    // A loop of four waypoints has a fourth stretch back to the start and so a length of 4: 5
    // wraps to 1.
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 1.0f);

    auto& empty = MakeSetter(0, false);
    empty.Set(3.0f);
    // With no waypoints there is no range to hold the value to, so it is stored as given, and the
    // following frame must cope with it.
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 3.0f);
    Step();

    auto& noDolly = MakeSetter(3, false, false);
    noDolly.Set(2.0f);
    // The body is not a tracked dolly, so the position keeps its initial 0.
    EXPECT_FLOAT_EQ(cam->trackedDolly().pathPosition, 0.0f);

    platform::GameObject& lone = CreateObject("no camera");
    auto& none = lone.AddComponent<Game::Utility::CameraPathValueSetter>();
    // No camera below this object: the call must do nothing, and there is no dolly to return.
    none.Set(1.0f);
    EXPECT_EQ(none.trackedDolly(), nullptr);
}

TEST_F(DroneCamTest, CameraTargetProviderHandsTheVariableTransformToTheCamera) {
    platform::GameObject& target = CreateObject("drone");
    auto& variable = engine().CreateAsset<Game::TransformVariableSO>();
    variable.value(platform::Ref<platform::Transform>(&target.transform()));
    platform::GameObject& g = CreateInactive("camera");
    auto& cam = g.AddComponent<platform::VirtualCamera>();
    auto& provider = g.AddComponent<Game::Utility::CameraTargetProvider>();
    provider.m_variable = &variable;
    g.SetActive(true);
    // Both are set by the activation alone; no frame has run.
    EXPECT_EQ(cam.follow(), &target.transform());
    EXPECT_EQ(cam.lookAt(), &target.transform());
}

TEST_F(DroneCamTest, CrosshairSitsOnTheAimHitAndStaysOnAMiss) {
    platform::GameObject& eye = CreateObject("eye");
    auto& aim = engine().CreateAsset<Game::TransformVariableSO>();
    aim.value(platform::Ref<platform::Transform>(&eye.transform()));
    platform::GameObject& wall = CreateObject("wall");
    wall.transform().position(Vector3(0, 0, 20));
    wall.AddComponent<platform::BoxCollider>().size(Vector3(10, 10, 1));

    platform::GameObject& g = CreateObject("crosshair");
    auto& crosshair = g.AddComponent<Game::Utility::CrosshairTarget>();
    crosshair.aimLookAt = &aim;
    crosshair.m_rayCaster.m_origin = platform::Ref<platform::Transform>(&eye.transform());
    // Long enough to reach the wall, which is 20 away; the mask below lets the ray hit every
    // layer.
    crosshair.m_rayCaster.m_maxDistance = Game::MultiOptionFloat(100.0f);
    crosshair.m_rayCaster.m_layerMask.value = ~0;
    Step(2);
    // The wall is centred at z = 20 and 1 deep, so its near face is at 19.5.
    ExpectNear(g.transform().position(), Vector3(0, 0, 19.5f));

    // At 80 degrees the ray is over 100 up by the time it gets to the wall, whose top is at 5. The
    // crosshair keeps its last hit.
    eye.transform().rotation(platform::math::Euler(-80, 0, 0));  // up at the empty sky
    Step(2);
    ExpectNear(g.transform().position(), Vector3(0, 0, 19.5f));

    // Losing the aim variable while running must not log an error.
    crosshair.aimLookAt = nullptr;
    Step();
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(DroneCamTest, ConstraintSourceProviderAppendsItsSourcesInOrder) {
    platform::GameObject& a = CreateObject("a");
    platform::GameObject& b = CreateObject("b");
    platform::GameObject& old = CreateObject("old");
    platform::GameObject& g = CreateInactive("turret");
    auto& aimConstraint = g.AddComponent<platform::AimConstraint>();
    // Present before the provider wakes; it has to keep index 0, with the provider's sources
    // following it.
    aimConstraint.AddSource({platform::Ref<platform::Transform>(&old.transform()), 1.0f});
    auto& provider = g.AddComponent<Game::Utility::ConstraintSourceProvider>();
    provider.m_sources.emplace_back(
        Game::TransformReference(platform::Ref<platform::Transform>(&a.transform())), 0.5f);
    provider.m_sources.emplace_back(
        Game::TransformReference(platform::Ref<platform::Transform>(&b.transform())), 1.0f);
    provider.m_sources.emplace_back(2.0f);  // no transform: added, never counted
    g.SetActive(true);

    // One old source plus three from the provider; the one without a transform takes a slot as
    // well.
    ASSERT_EQ(aimConstraint.sourceCount(), 4);
    EXPECT_EQ(aimConstraint.GetSource(0).sourceTransform.get(), &old.transform());
    EXPECT_EQ(aimConstraint.GetSource(1).sourceTransform.get(), &a.transform());
    EXPECT_FLOAT_EQ(aimConstraint.GetSource(1).weight, 0.5f);
    EXPECT_EQ(aimConstraint.GetSource(2).sourceTransform.get(), &b.transform());
    EXPECT_FALSE(aimConstraint.GetSource(3).sourceTransform.held());

    // A source destroyed later is skipped by the constraint.
    platform::DestroyImmediate(a);
    platform::DestroyImmediate(old);
    // b is now the only source left that counts. Seen from the turret at (10, 0, 10) it lies
    // straight along -x, the direction expected below.
    b.transform().position(Vector3(0, 0, 10));
    g.transform().position(Vector3(10, 0, 10));
    Step();
    ExpectNear(g.transform().forward(), Vector3(-1, 0, 0));
}

TEST_F(DroneCamTest, PlayerControllerRollsItsBodyWithTheKeyboardAxes) {
    platform::GameObject& g = CreateObject("ball");
    g.AddComponent<platform::SphereCollider>().radius(0.5f);
    auto& body = g.AddComponent<platform::Rigidbody>();
    // With no gravity and no floor, nothing but the controller can set the ball spinning.
    body.useGravity(false);
    auto& controller = g.AddComponent<PlayerController>();
    controller.Speed = 100.0f;
    input.SetAxis("Horizontal", 1.0f);
    Step(5);
    const Vector3 spin = body.angularVelocity();
    // The horizontal axis turns the ball about x. The vertical axis was never scripted, so there
    // is no spin about z.
    EXPECT_GT(spin.x, 0.0f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
}

}  // namespace
