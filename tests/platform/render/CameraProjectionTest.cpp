// Camera conversions between world, viewport and screen, the projection matrices, the oblique near plane
// and the clamps that keep bad settings finite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/render/RenderTestSupport.h"

namespace platform::testing {
namespace {

class CameraProjectionTest : public RenderTest {};

// Takes away the part of v that runs along the ray and measures the rest. For a ray from the
// origin along +Z and p = (3, 4, 10), the dot product is 10, the rest is (3, 4, 0) and the
// distance is 5. This is the distance to the whole line, so a point behind the origin also counts
// as close.
float DistanceToRay(const Ray& ray, const Vector3& p) {
    const Vector3 d = math::Normalized(ray.direction);
    const Vector3 v = p - ray.origin;
    return math::Magnitude(v - d * glm::dot(v, d));
}

TEST_F(CameraProjectionTest, KnownPointsLandWhereTheyShould) {
    Camera& cam = MakeCamera();
    // At distance 10 the view reaches 10 * tan(30) = 5.77 up and, at 16:9, 10.26 to the side.
    const float halfHeight = 10.0f * std::tan(30.0f * kDeg2Rad);  // 60 degree vertical field of view
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
    };
    // Viewport x and y run from 0 at the bottom left to 1 at the top right, and z is the distance
    // ahead in world units. At distance 5 the view is half as wide as at 10, so halfWidth * 0.5
    // already lies on the right edge.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {0, halfHeight, 10}, {0.5f, 1, 10}},
        {"bottom-left corner", {-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {"right edge, nearer", {halfWidth * 0.5f, 0, 5}, {1, 0.5f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
    }
    // Screen points are viewport points scaled to pixels, 0.5 * 1280 = 640 and 0.5 * 720 = 360,
    // with the depth left alone.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
    EXPECT_EQ(cam.pixelWidth(), 1280);
    EXPECT_EQ(cam.pixelHeight(), 720);
    EXPECT_NEAR(cam.aspect(), 1280.0f / 720.0f, 1e-6f);

    // The view convention: a point d ahead has view z = -d.
    const Vector4 view = cam.worldToCameraMatrix() * Vector4(0, 0, 10, 1);
    ExpectNear(Vector3(view), {0, 0, -10});

    // A moved and turned camera: 10 units along its own forward is still the centre.
    cam.transform().position({1, 2, 3});
    cam.transform().rotation(math::LookRotation({1, 0, 0}));
    ExpectNear(cam.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10});
    // Its right is world -Z (looking along +X with Y up), its up is world +Y.
    EXPECT_GT(cam.WorldToViewportPoint({11, 2, 2}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({11, 3, 3}).y, 0.5f);
}

TEST_F(CameraProjectionTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& cam = MakeCamera({0, 0, 0});
    // The sign of z is what tells a point behind the camera from a visible one. Its x and y are
    // required to be finite and nothing more.
    const Vector3 behind = cam.WorldToViewportPoint({1, 2, -5});
    EXPECT_TRUE(Finite(behind));
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
    // On the camera plane itself: finite, depth 0.
    const Vector3 onPlane = cam.WorldToViewportPoint({1, 0, 0});
    // In a perspective projection the clip w equals the depth, which is 0 here, so a plain divide
    // would give infinity or NaN.
    EXPECT_TRUE(Finite(onPlane));
    EXPECT_NEAR(onPlane.z, 0.0f, 1e-5f);
}

// Every conversion inverts the other, and a screen ray passes through the point it came from.
TEST_F(CameraProjectionTest, ConversionsRoundTripAndRaysHitThePoint) {
    struct Setup {
        const char* what;
        std::function<void(Camera&)> apply;
    };
    // Its 3:2 shape differs from the 16:9 screen, so a conversion that still used the screen size
    // would miss.
    RenderTexture& texture = engine().CreateAsset<RenderTexture>(300, 200);
    const Setup setups[] = {
        {"default", [](Camera&) {}},
        {"moved and turned",
         [](Camera& c) {
             c.transform().position({5, -2, 7});
             c.transform().rotation(math::Euler(20, 130, 10));
         }},
        {"narrow and far",
         [](Camera& c) {
             c.fieldOfView(25);
             c.nearClipPlane(1);
             c.farClipPlane(5000);
         }},
        {"orthographic",
         [](Camera& c) {
             c.orthographic(true);
             c.orthographicSize(7);
             c.transform().rotation(math::Euler(30, 45, 0));
         }},
        {"viewport rect",
         [](Camera& c) {
             // Screen points include the rect's offset. The centre of this view is at x = 0.25 *
             // 1280 + 320 = 640 and y = 0.1 * 720 + 216 = 288.
             c.rect({0.25f, 0.1f, 0.5f, 0.6f});
         }},
        {"render texture target", [&](Camera& c) { c.targetTexture(&texture); }},
    };
    // Given in the camera's own space, with positive z ahead. Some fall outside the view: with the
    // 25 degree setup the half height at distance 12 is about 2.66, so (-6, 4, 12) is above the
    // top edge. The conversions must therefore not clamp to 0..1.
    const Vector3 points[] = {{0, 0, 10}, {3, -1, 20}, {-6, 4, 12}, {0.5f, 0.5f, 2}};
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        // A new camera for each setup keeps the settings of one from carrying over into the next.
        Camera& cam = MakeCamera();
        s.apply(cam);
        for (const Vector3& local : points) {
            // The point in front of this camera.
            const Vector3 world = cam.transform().TransformPoint(local);
            const Vector3 vp = cam.WorldToViewportPoint(world);
            EXPECT_NEAR(vp.z, local.z, 1e-3f);
            ExpectNear(cam.ViewportToWorldPoint(vp), world, 2e-3f);
            const Vector3 sp = cam.WorldToScreenPoint(world);
            ExpectNear(cam.ScreenToViewportPoint(sp), vp, 1e-4f);
            ExpectNear(cam.ScreenToWorldPoint(sp), world, 2e-3f);
            const Ray ray = cam.ScreenPointToRay(sp);
            EXPECT_NEAR(math::Magnitude(ray.direction), 1.0f, 1e-5f);
            EXPECT_LT(DistanceToRay(ray, world), 2e-3f);
            // DistanceToRay accepts points on either side of the origin, so this makes sure the
            // point is ahead.
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f);
        }
    }
}

TEST_F(CameraProjectionTest, OrthographicCamerasShowTheirSizeAndCastParallelRays) {
    Camera& cam = MakeCamera();
    cam.orthographic(true);
    cam.orthographicSize(5);
    const float aspect = 1280.0f / 720.0f;
    // The orthographic size is half the view's height, so y = 5 is the top edge. Depth does not
    // change the scale: the corner at 40 units uses the same 5 as the edge at 3.
    ExpectNear(cam.WorldToViewportPoint({0, 5, 3}), {0.5f, 1, 3});
    ExpectNear(cam.WorldToViewportPoint({-5 * aspect, -5, 40}), {0, 0, 40});
    for (const Vector3 screen : {Vector3(0, 0, 0), Vector3(1280, 720, 0), Vector3(100, 600, 0)}) {
        const Ray ray = cam.ScreenPointToRay(screen);
        ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
        // Parallel rays share a direction and differ in origin, and they start on the near plane
        // instead of at the camera's position.
        EXPECT_NEAR(ray.origin.z, cam.nearClipPlane(), 1e-4f);
    }
}

TEST_F(CameraProjectionTest, ViewportRectAndTargetDecideThePixels) {
    Camera& cam = MakeCamera();
    cam.rect({0.5f, 0, 0.5f, 1});  // the right half of the screen
    EXPECT_EQ(cam.pixelWidth(), 640);
    EXPECT_EQ(cam.pixelHeight(), 720);
    // The aspect comes from the camera's own pixels, so half the screen's width halves it, to
    // about 0.89.
    EXPECT_NEAR(cam.aspect(), 640.0f / 720.0f, 1e-6f);
    // The view starts at pixel 640 and is 640 wide, which puts its centre at 640 + 320 = 960.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {960, 360, 10});
    ExpectNear(cam.ScreenToViewportPoint({640, 0, 1}), {0, 0, 1});

    RenderTexture& texture = engine().CreateAsset<RenderTexture>(256, 128);
    // The texture takes the place of the screen as the base for the rect, so the centre becomes
    // (128, 64).
    cam.targetTexture(&texture);
    cam.rect({0, 0, 1, 1});
    EXPECT_EQ(cam.pixelWidth(), 256);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {128, 64, 10});

    // The screen size follows Screen.
    cam.targetTexture(nullptr);
    // Resized after the camera was made: its pixel size and derived aspect must follow the change.
    Screen::SetSize(800, 600);
    EXPECT_EQ(cam.pixelWidth(), 800);
    EXPECT_NEAR(cam.aspect(), 800.0f / 600.0f, 1e-6f);

    // A fixed aspect holds until reset.
    cam.aspect(2.0f);
    EXPECT_EQ(cam.aspect(), 2.0f);
    cam.ResetAspect();
    EXPECT_NEAR(cam.aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST_F(CameraProjectionTest, ObliqueMatrixPutsTheNearPlaneOnTheClipPlane) {
    Camera& cam = MakeCamera();
    // A tilted plane in view space; its positive side (farther away) is kept.
    const Vector3 n = math::Normalized({0.3f, 0.2f, -1.0f});
    // Points p with dot(n, p) - 4 = 0 lie on the plane. View space looks down -Z and n.z is about
    // -0.94, so the plane crosses the view axis at z = -4.25, a little over 4 units ahead.
    const Vector4 plane(n, -4.0f);
    const Matrix4x4 original = cam.projectionMatrix();
    const Matrix4x4 oblique = cam.CalculateObliqueMatrix(plane);
    // Dividing by w gives normalized coordinates, where z = -1 is the near plane and z = 1 the far
    // plane.
    auto ndc = [](const Matrix4x4& m, const Vector3& p) {
        const Vector4 c = m * Vector4(p, 1.0f);
        return Vector3(c) / c.w;
    };
    for (const Vector2 xy : {Vector2(0, 0), Vector2(1, -1), Vector2(-2, 1.5f)}) {
        SCOPED_TRACE(xy.x);
        // The plane equation solved for z, so that the point lies exactly on the plane for the
        // chosen x and y.
        const float z = -(plane.w + n.x * xy.x + n.y * xy.y) / n.z;
        const Vector3 onPlane(xy.x, xy.y, z);
        EXPECT_NEAR(ndc(oblique, onPlane).z, -1.0f, 1e-3f);
        const Vector3 beyond = ndc(oblique, onPlane + n * 0.5f);
        EXPECT_GT(beyond.z, -1.0f);
        // Tilting the near plane moves the far plane as well, so a point just past the clip plane
        // must be shown not to be cut off at the far end.
        EXPECT_LT(beyond.z, 1.0f);
        EXPECT_LT(ndc(oblique, onPlane - n * 0.5f).z, -1.0f);  // in front of the plane: clipped
        // x and y are those of the original projection.
        EXPECT_NEAR(ndc(oblique, onPlane).x, ndc(original, onPlane).x, 1e-4f);
        EXPECT_NEAR(ndc(oblique, onPlane).y, ndc(original, onPlane).y, 1e-4f);
    }
}

TEST_F(CameraProjectionTest, CustomMatricesHoldUntilReset) {
    Camera& cam = MakeCamera();
    Camera& other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Other");
    other.orthographic(true);
    cam.projectionMatrix(other.projectionMatrix());
    EXPECT_TRUE(cam.hasCustomProjection());
    cam.fieldOfView(10);  // ignored while the custom matrix holds
    // The corner ray of a perspective camera would be slanted; one that goes straight ahead shows
    // that the borrowed orthographic matrix is in use.
    const Ray ray = cam.ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
    cam.ResetProjectionMatrix();
    // The field of view set earlier was stored, not lost. After the reset the half angle is 5
    // degrees, so the top edge at distance 10 is 10 * tan(5) = 0.87.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 10 * std::tan(5 * kDeg2Rad), 10}).y, 1.0f, 1e-3f);

    // A custom world-to-camera matrix: the view of a camera 5 units further back.
    Matrix4x4 view = cam.worldToCameraMatrix();
    // The matrix is indexed by column, then row, so this is the z translation. View z goes from
    // -10 to -15, which reads as a depth of 15.
    view[3][2] -= 5.0f;
    cam.worldToCameraMatrix(view);
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 0, 10}).z, 15.0f, 1e-4f);
    cam.ResetWorldToCameraMatrix();
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 0, 10}).z, 10.0f, 1e-4f);
}

// False at the first NaN or infinite element.
bool FiniteMatrix(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

TEST_F(CameraProjectionTest, BadSettingsGiveFiniteResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(Camera&)> apply;
    };
    const Case cases[] = {
        {"zero aspect", [](Camera& c) { c.aspect(0); }},
        {"negative aspect", [](Camera& c) { c.aspect(-3); }},
        {"NaN aspect", [=](Camera& c) { c.aspect(nan); }},
        {"equal near and far", [](Camera& c) { c.nearClipPlane(5), c.farClipPlane(5); }},
        {"far before near", [](Camera& c) { c.nearClipPlane(5), c.farClipPlane(1); }},
        {"zero near", [](Camera& c) { c.nearClipPlane(0); }},
        {"NaN clip planes", [=](Camera& c) { c.nearClipPlane(nan), c.farClipPlane(nan); }},
        {"zero field of view", [](Camera& c) { c.fieldOfView(0); }},
        {"180 degree field of view", [](Camera& c) { c.fieldOfView(180); }},
        {"zero orthographic size", [](Camera& c) { c.orthographic(true), c.orthographicSize(0); }},
        {"orthographic, equal near and far",
         [](Camera& c) { c.orthographic(true), c.nearClipPlane(2), c.farClipPlane(2); }},
        {"zero-size screen", [](Camera&) { Screen::SetSize(0, 0); }},
        {"zero-size viewport rect",
         [](Camera& c) {
             c.rect({0.5f, 0.5f, 0, 0});
         }},
        {"NaN viewport rect",
         [=](Camera& c) {
             c.rect({nan, nan, nan, nan});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zero-size screen case changes a setting outside the camera, so the size is put back
        // before each case.
        Screen::SetSize(1280, 720);
        Camera& cam = MakeCamera();
        c.apply(cam);
        // At least one pixel each way keeps the aspect from dividing by zero.
        EXPECT_GE(cam.pixelWidth(), 1);
        EXPECT_GE(cam.pixelHeight(), 1);
        EXPECT_TRUE(std::isfinite(cam.aspect()));
        EXPECT_GT(cam.aspect(), 0.0f);
        EXPECT_TRUE(FiniteMatrix(cam.projectionMatrix()));
        EXPECT_TRUE(Finite(cam.WorldToViewportPoint({1, 2, 10})));
        EXPECT_TRUE(Finite(cam.WorldToScreenPoint({1, 2, 10})));
        EXPECT_TRUE(Finite(cam.ViewportToWorldPoint({0.3f, 0.7f, 10})));
        EXPECT_TRUE(Finite(cam.ScreenToViewportPoint({10, 10, 1})));
        const Ray ray = cam.ScreenPointToRay({10, 10, 0});
        EXPECT_TRUE(Finite(ray.origin));
        // This also rejects a NaN direction, because a comparison with NaN fails.
        EXPECT_NEAR(math::Magnitude(ray.direction), 1.0f, 1e-4f);
    }
    // Zero and negative sizes are both raised to 1.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
}  // namespace platform::testing
