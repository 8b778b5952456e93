// Camera and world-space canvases: the same layout reaches the screen through a camera, and the
// pointer reaches the elements back through the camera's rays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace uitest {
namespace {

class CanvasModeTest : public UiTest {
protected:
    // Stands off the origin and is turned, so a canvas that ignored the camera's pose would land
    // in the wrong place.
    Camera& MakeCamera() {
        GameObject& g = CreateObject("Camera");
        g.tag("MainCamera");
        g.transform().position({3, 2, -5});
        g.transform().eulerAngles({10, 20, 0});
        return g.AddComponent<Camera>();
    }
    int clicks = 0;
    Button& MakeButton(Component& parent, Vector2 position, Vector2 size) {
        RectTransform& r = MakeRect(parent, "Button", position, size);
        r.gameObject().AddComponent<Image>();
        auto& b = r.gameObject().AddComponent<Button>();
        b.onClick().AddListener([this] { ++clicks; });
        return b;
    }
};

TEST_F(CanvasModeTest, ACameraCanvasFillsTheViewPixelForPixel) {
    Camera& camera = MakeCamera();
    Canvas& canvas = MakeCanvas();
    canvas.renderMode(RenderMode::ScreenSpaceCamera);
    canvas.worldCamera(&camera);
    canvas.planeDistance(10);
    Button& button = MakeButton(canvas, {100, -50}, {100, 50});
    Step();
    // The screen centre is (640, 360), so x = 640 + 100 - 50 = 690 and y = 360 - 50 - 25 = 285.
    // The button spans 690 to 790, which holds the click at 700 and not the one at 600.
    Rect r = button.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.x, 690, 1e-2f);
    EXPECT_NEAR(r.y, 285, 1e-2f);
    EXPECT_NEAR(r.width, 100, 1e-2f);
    EXPECT_NEAR(r.height, 50, 1e-2f);
    Click({700, 300});
    Click({600, 300});
    EXPECT_EQ(clicks, 1);

    // Without its camera the canvas works as an overlay.
    camera.enabled(false);
    Step();
    EXPECT_EQ(canvas.effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_NEAR(button.GetComponent<RectTransform>()->GetScreenRect().x, 690, 1e-3f);
}

TEST_F(CanvasModeTest, AWorldCanvasIsSeenThroughTheMainCamera) {
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.tag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic(true);
    camera.orthographicSize(3.6f);  // 100 pixels per world unit on a 720-pixel screen
    Canvas& canvas = MakeCanvas();
    // No worldCamera is assigned, so the camera has to be found by its MainCamera tag.
    canvas.renderMode(RenderMode::WorldSpace);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    root.sizeDelta({400, 200});
    canvas.transform().position({1, 0, 10});
    // At 100 pixels per world unit, a scale of 0.01 makes one canvas unit one pixel.
    canvas.transform().localScale({0.01f, 0.01f, 0.01f});
    Button& button = MakeButton(canvas, {0, 0}, {100, 100});
    Step();
    // The canvas centre is one world unit right of the view's, at 640 + 100 = 740, so x = 740 - 50
    // = 690 and y = 360 - 50 = 310. The click at 640 is on the canvas, which spans 540 to 940, but
    // outside the button.
    Rect r = button.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.x, 690, 1e-2f);
    EXPECT_NEAR(r.y, 310, 1e-2f);
    EXPECT_NEAR(r.width, 100, 1e-2f);
    Click({740, 360});
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
