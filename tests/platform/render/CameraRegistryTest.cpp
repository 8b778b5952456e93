// Which cameras exist for rendering: the main camera, the depth order and the camera rendering now.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/render/RenderTestSupport.h"

namespace platform::testing {
namespace {

class CameraRegistryTest : public RenderTest {};

TEST_F(CameraRegistryTest, MainIsTheEnabledCameraTaggedMainCameraAndNeverStale) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& a = MakeCamera({}, {0, 0, 1}, "A");
    a.gameObject().tag("MainCamera");
    EXPECT_EQ(Camera::main(), &a);
    EXPECT_EQ(Camera::main(), &a);  // cached

    a.enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.enabled(true);
    EXPECT_EQ(Camera::main(), &a);

    // The tag changes under the cache.
    Camera& b = MakeCamera({}, {0, 0, 1}, "B");
    b.gameObject().tag("MainCamera");
    a.gameObject().tag("Untagged");
    EXPECT_EQ(Camera::main(), &b);

    b.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &b);

    engine().DestroyImmediate(b.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(CameraRegistryTest, AllCamerasAreTheEnabledOnesInDepthOrder) {
    Camera& a = MakeCamera({}, {0, 0, 1}, "A");
    Camera& b = MakeCamera({}, {0, 0, 1}, "B");
    Camera& c = MakeCamera({}, {0, 0, 1}, "C");
    a.depth(5);
    b.depth(-1);
    c.depth(5);  // ties keep the order of enabling
    auto order = [] {
        std::vector<Camera*> v;
        for (Camera* cam : Camera::allCameras()) v.push_back(cam);
        return v;
    };
    EXPECT_EQ(order(), (std::vector<Camera*>{&b, &a, &c}));
    b.enabled(false);
    EXPECT_EQ(order(), (std::vector<Camera*>{&a, &c}));
    c.depth(0);
    EXPECT_EQ(order(), (std::vector<Camera*>{&c, &a}));
}

// Records the current camera each time its object is about to be drawn.
class CurrentProbe : public Behaviour {
public:
    std::vector<Camera*> seen;
    void OnWillRenderObject() override { seen.push_back(Camera::current()); }
};

TEST_F(CameraRegistryTest, CurrentIsTheCameraRenderingNow) {
    Camera& far = MakeCamera({}, {0, 0, 1}, "Far");
    Camera& near = MakeCamera({}, {0, 0, 1}, "Near");
    far.depth(2);
    near.depth(1);
    auto& probe = MakeCube({0, 0, 10}).gameObject().AddComponent<CurrentProbe>();
    EXPECT_EQ(Camera::current(), nullptr);
    Step();
    EXPECT_EQ(probe.seen, (std::vector<Camera*>{&near, &far}));
    EXPECT_EQ(Camera::current(), nullptr);

    // On demand, a disabled camera renders too and is current while it does.
    near.enabled(false);
    probe.seen.clear();
    near.Render();
    EXPECT_EQ(probe.seen, (std::vector<Camera*>{&near}));
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraRegistryTest, EachEngineStartsWithTheDefaultScreenAndCulling) {
    Screen::SetSize(300, 200);
    GL::invertCulling(true);
    {
        TestEngine other;
        EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
        EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
        EXPECT_FALSE(GL::invertCulling());
    }
}

}  // namespace
}  // namespace platform::testing
