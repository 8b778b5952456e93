// Priority selection, the main camera following the live virtual camera, follow / look-at, the recomposer.
#include "platform/core/Time.h"
#include "tests/platform/vcam/VcamTestSupport.h"

namespace platform::testing {
namespace {

class VirtualCameraTest : public VcamTest {};

TEST_F(VirtualCameraTest, TheHighestPriorityLiveCameraDrivesTheMainCamera) {
    VirtualCamera& low = MakeVcam("Low", 5, {1, 0, 0});
    VirtualCamera& high = MakeVcam("High", 20, {2, 0, 0});
    high.lens().fieldOfView = 35.0f;
    high.lens().nearClipPlane = 0.5f;
    high.lens().farClipPlane = 500.0f;
    Step();
    EXPECT_EQ(vcams.activeVirtualCamera(), &high);
    ExpectNear(mainCamera->transform().position(), {2, 0, 0});
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(mainCamera->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(mainCamera->farClipPlane(), 500.0f);

    // Disabled or on an inactive object: not live.
    high.enabled(false);
    Step();
    EXPECT_EQ(vcams.activeVirtualCamera(), &low);
    ExpectNear(mainCamera->transform().position(), {1, 0, 0});
    high.enabled(true);
    high.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(vcams.activeVirtualCamera(), &low);

    // A tie goes to the camera enabled (or prioritised) last.
    VirtualCamera& tie = MakeVcam("Tie", 5, {3, 0, 0});
    Step();
    EXPECT_EQ(vcams.activeVirtualCamera(), &tie);
    low.Prioritize();
    Step();
    EXPECT_EQ(vcams.activeVirtualCamera(), &low);

    // A destroyed camera hands over at once.
    high.gameObject().SetActive(true);
    Step();
    ASSERT_EQ(vcams.activeVirtualCamera(), &high);
    Destroy(high.gameObject());
    Step(2);
    EXPECT_EQ(vcams.activeVirtualCamera(), &low);
}

TEST_F(VirtualCameraTest, FollowAndLookAtTargetsFrameTheShotAfterLateUpdate) {
    struct Runner : Behaviour {
        void LateUpdate() override { transform().position(transform().position() + Vector3(0, 0, 1)); }
    };
    GameObject& target = CreateObject("Target");
    target.AddComponent<Runner>();
    GameObject& spot = CreateObject("Spot");
    spot.transform().position({10, 0, 0});
    VirtualCamera& v = MakeVcam("Chase", 10);
    v.body(VcamBody::Transposer);
    v.transposer().followOffset = {0, 2, -5};
    v.follow(&target.transform());
    v.aim(VcamAim::LookAt);
    v.lookAt(&spot.transform());
    Step();
    // The target moved to z = 1 in LateUpdate; the camera already sits behind it.
    ExpectNear(mainCamera->transform().position(), {0, 2, -4});
    ExpectNear(mainCamera->transform().forward(), math::Normalized(Vector3(10, -2, 4)));
    ExpectNear(v.transform().position(), {0, 2, -4});  // the rig object rides along

    // Lock to target: the offset turns with the target.
    v.transposer().bindingMode = TransposerBinding::LockToTarget;
    target.transform().rotation(math::Euler(0, 90, 0));
    Step();
    ExpectNear(mainCamera->transform().position(), Vector3(-5, 2, 2));

    // A target that is gone leaves the camera where it was.
    const Vector3 before = mainCamera->transform().position();
    Destroy(target);
    Destroy(spot);
    Step(2);
    ExpectNear(mainCamera->transform().position(), before);
}

TEST_F(VirtualCameraTest, TheRecomposerIsAppliedLastOnTopOfTheFramedShotWithoutAccumulating) {
    VirtualCamera& v = MakeVcam("Drone", 10);
    v.transform().rotation(math::Euler(0, 90, 0));  // looking along world +X
    v.lens().fieldOfView = 40.0f;
    auto& r = v.gameObject().AddComponent<CameraRecomposer>();
    r.tilt(30.0f);
    r.pan(-90.0f);
    r.zoomScale(0.5f);
    Step(3);
    const Transform& cam = mainCamera->transform();
    // Pan -90 about world up turns +X back to +Z; tilt 30 about the camera's right looks down 30 degrees.
    ExpectNear(cam.forward(), {0, -0.5f, 0.8660254f});
    ExpectNear(cam.right(), {1, 0, 0});
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 20.0f);
    // The rig object keeps its own rotation: nothing builds up frame after frame.
    ExpectNear(v.transform().forward(), {1, 0, 0});

    r.tilt(0.0f);
    r.pan(0.0f);
    r.dutch(90.0f);
    Step();
    ExpectNear(cam.forward(), {1, 0, 0});
    ExpectNear(cam.up(), {0, 0, 1});  // rolled a quarter turn about the view direction

    // The lens's own dutch rolls the framed shot first; the recomposer adds to it.
    v.lens().dutch = -90.0f;
    Step();
    ExpectNear(cam.up(), {0, 1, 0});
    v.lens().dutch = 0.0f;

    // A zoom scale of 0 gives the narrowest view, not a broken one; disabling the stage removes it.
    r.zoomScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 1.0f);
    r.enabled(false);
    Step();
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 40.0f);
    ExpectNear(cam.up(), {0, 1, 0});
}

TEST_F(VirtualCameraTest, WithADefaultBlendTheMainCameraEasesToTheNewCamera) {
    VirtualCamera& a = MakeVcam("A", 10, {0, 0, 0});
    VirtualCamera& b = MakeVcam("B", 5, {10, 0, 0});
    a.lens().fieldOfView = 40.0f;
    b.lens().fieldOfView = 80.0f;
    vcams.defaultBlend(1.0f);
    Step();
    ExpectNear(mainCamera->transform().position(), {0, 0, 0});  // the first camera is not blended in
    b.priority(20);
    Step();
    StepSeconds(0.48);
    EXPECT_TRUE(vcams.isBlending());
    ExpectNear(mainCamera->transform().position(), {5, 0, 0}, 0.05f);
    EXPECT_NEAR(mainCamera->fieldOfView(), 60.0f, 0.3f);
    StepSeconds(0.6);
    EXPECT_FALSE(vcams.isBlending());
    ExpectNear(mainCamera->transform().position(), {10, 0, 0});
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 80.0f);
}

TEST_F(VirtualCameraTest, AVirtualCameraOnTheMainCameraObjectIsIgnoredWithOneWarning) {
    auto& v = mainCamera->gameObject().AddComponent<VirtualCamera>();
    v.priority(100);
    VirtualCamera& other = MakeVcam("Other", 1, {0, 5, 0});
    Step(3);
    EXPECT_EQ(vcams.activeVirtualCamera(), &other);
    ExpectNear(mainCamera->transform().position(), {0, 5, 0});
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace platform::testing
