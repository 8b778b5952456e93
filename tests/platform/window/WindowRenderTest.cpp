// The tests that look: a hidden window under Xvfb renders a scene and the frame is read back.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <stb_image.h>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/DemoScene.h"
#include "platform/window/GlRenderBackend.h"

namespace windowtest {
namespace {

// The component's object must carry a RectTransform, because the lookup is dereferenced unchecked.
// The result is in pixels from the bottom-left, as Frame::At expects.
Rect ScreenRectOf(const Component& c) {
    return c.gameObject().GetComponent<RectTransform>()->GetScreenRect();
}
// u and v are fractions of the rect from its bottom-left corner, so (0.5, 0.5) is the centre and
// (0.1, 0.9) lies near the top-left.
Vector2 PointIn(const Rect& r, float u, float v) {
    return {r.x + r.width * u, r.y + r.height * v};
}

TEST_F(WindowTest, TheDemoSceneShowsSkyWorldAndHud) {
    DemoScene scene = BuildDemoScene(engine());
    const Frame f = Render(3);
    ASSERT_EQ(f.width, 1280);
    ASSERT_EQ(f.height, 720);

    // Sky along the top, a world of many colours below the horizon.
    const Rgb sky = ToRgb(scene.camera->backgroundColor());
    for (int x : {500, 800, 1270}) EXPECT_TRUE(Near(f.At(x, 719), sky)) << f.At(x, 719) << " at x " << x;
    EXPECT_GE(f.DistinctColours(0, 400), 6);  // ground, two unit colours, lit and shaded faces

    // The crosshair at the centre, the health bar where the HUD puts it, filled to 70 %.
    const Rgb cross = ToRgb(scene.crosshair->color());
    EXPECT_TRUE(Near(f.At(640, 360), cross)) << f.At(640, 360);
    const Rect bar = ScreenRectOf(*scene.healthBar);
    EXPECT_NEAR(bar.x, 30, 1);
    EXPECT_NEAR(bar.y + bar.height, 720 - 30, 1);
    const Rgb green = ToRgb(scene.healthBar->color());
    EXPECT_TRUE(Near(f.At(scene.HealthBarPoint()), green)) << f.At(scene.HealthBarPoint());
    // 0.65 lies just inside the 70 % fill and 0.8 just past it, so the two samples bracket the
    // edge of the fill.
    EXPECT_TRUE(Near(f.At(PointIn(bar, 0.65f, 0.5f)), green));
    const Rgb empty = f.At(PointIn(bar, 0.8f, 0.5f));
    EXPECT_FALSE(Near(empty, green, 40)) << empty;
    EXPECT_LT(empty.r + empty.g + empty.b, 150) << "the dark frame shows where the bar is not filled";

    // Radial fill from the top, clockwise, 65 %: the right half is drawn, the top-left quarter is not.
    const Rect ring = ScreenRectOf(*scene.cooldown);
    // 65 % of a turn is 234 degrees. The first point lies about 124 degrees clockwise from the
    // top, inside the fill; the second lies at 315 degrees, beyond its end.
    const Rgb drawn = f.At(PointIn(ring, 0.8f, 0.3f));
    const Rgb notDrawn = f.At(PointIn(ring, 0.2f, 0.8f));
    EXPECT_GT(drawn.r + drawn.g + drawn.b, 3 * 200) << drawn;
    EXPECT_LT(notDrawn.r + notDrawn.g + notDrawn.b, 3 * 200) << notDrawn;

    // The label's glyphs: near-white pixels inside its rect.
    const Rect label = ScreenRectOf(*scene.label);
    int white = 0;
    for (int y = int(label.y); y < int(label.y + label.height); ++y)
        for (int x = int(label.x); x < int(label.x + 200); ++x)
            white += Near(f.At(x, y), {255, 255, 255}, 30);
    EXPECT_GT(white, 50);

    // Units of one material and mesh went out as one instanced draw.
    const GlFrameStats& stats = window->renderer().lastFrame();
    // Fewer draw calls than instances means that at least one call carried several objects.
    EXPECT_GT(stats.instances, 0);
    EXPECT_LT(stats.drawCalls, stats.instances);
}

// Adds builders for cameras, unlit materials and quads to the window fixture, so that a test can
// set up a small scene and predict the colour of single pixels.
class CameraPassTest : public WindowTest {
protected:
    // Each bit of the mask admits one layer. A mask of 0 draws no objects, which leaves a camera
    // showing just its background colour; -1 admits every layer.
    Camera& MakeCamera(const char* name, float depth, const Color& background, std::int32_t mask) {
        GameObject& g = CreateObject(name);
        auto& c = g.AddComponent<Camera>();
        c.depth(depth);
        c.clearFlags(CameraClearFlags::SolidColor);
        c.backgroundColor(background);
        c.cullingMask(mask);
        return c;
    }
    // Turning lighting off lets the tests compare a pixel with the material's own colour, for
    // example {1, 0.5, 0} with (255, 128, 0).
    Material& Unlit(const Color& color, Texture* texture = nullptr) {
        auto& m = engine().CreateAsset<Material>();
        m.color(color);
        m.mainTexture(texture);
        m.SetFloat("_Unlit", 1.0f);
        return m;
    }
    // The layer decides which cameras draw the quad, through their culling masks. The material is
    // shared, not copied for this quad by the caller, so one material can serve several.
    GameObject& MakeQuad(Material& material, const Vector3& at, float size, int layer = 0) {
        GameObject& g = CreateObject("Quad");
        g.layer(layer);
        g.transform().position(at);
        g.transform().localScale({size, size, 1});
        auto& r = g.AddComponent<MeshRenderer>();
        r.mesh(&Mesh::GetPrimitive(PrimitiveType::Quad));
        r.sharedMaterial(&material);
        return g;
    }
};

// Checks four camera settings in one frame: depth order, viewport, culling mask and render target.
// Each one has its own colour, so a wrong pixel tells which of them failed.
TEST_F(CameraPassTest, CamerasDrawInDepthOrderWithViewportMaskAndTarget) {
    const Color sky{0.2f, 0.3f, 0.4f, 1};
    // Every layer except 9, the one the blue quad is put on below.
    Camera& main = MakeCamera("Main", 0, sky, ~(1 << 9));
    // Two cameras on the top-right quarter: the later (deeper) one wins.
    Camera& late = MakeCamera("Late", 2, {1, 0, 0, 1}, 0);
    // On a 1280 x 720 window this covers x from 960 and y from 540 upwards. Pixel (1279, 719) is
    // therefore inside it, while (900, 719) still belongs to the main camera.
    late.rect({0.75f, 0.75f, 0.25f, 0.25f});
    // Made after the other camera but with a lower depth, so drawing in creation order would leave
    // magenta in the corner instead of red.
    Camera& early = MakeCamera("Early", 1, {1, 0, 1, 1}, 0);
    early.rect({0.75f, 0.75f, 0.25f, 0.25f});
    // A camera into a render texture, shown on a quad in the main view.
    auto& target = engine().CreateAsset<RenderTexture>(64, 64, 16);
    // Depth -1 puts this camera before the main one, so the texture already holds cyan when the
    // quad samples it.
    Camera& mirror = MakeCamera("Into Texture", -1, {0, 1, 1, 1}, 0);
    mirror.targetTexture(&target);

    // In front of the main camera (it looks along +Z; a quad faces -Z, towards it).
    MakeQuad(Unlit({1, 1, 1, 1}, &target), {-3, 0, 10}, 3);
    MakeQuad(Unlit({1, 0.5f, 0, 1}), {3, 0, 10}, 3);
    // It stands at z 9, in front of the orange quad at z 10, and would hide it if the mask were
    // ignored.
    MakeQuad(Unlit({0, 0, 1, 1}), {3, 0, 9}, 3, 9);  // on a layer the main camera does not draw

    Frame f = Render();
    EXPECT_TRUE(Near(f.At(1279, 719), {255, 0, 0})) << f.At(1279, 719);
    EXPECT_TRUE(Near(f.At(900, 719), ToRgb(sky))) << "outside the viewport: " << f.At(900, 719);
    // Projecting the quads' centres through the camera gives the pixels to sample without
    // repeating the projection here.
    const Vector3 left = main.WorldToScreenPoint({-3, 0, 10});
    const Vector3 right = main.WorldToScreenPoint({3, 0, 10});
    EXPECT_TRUE(Near(f.At(int(left.x), int(left.y)), {0, 255, 255})) << f.At(int(left.x), int(left.y));
    EXPECT_TRUE(Near(f.At(int(right.x), int(right.y)), {255, 128, 0})) << f.At(int(right.x), int(right.y));

    // Inverted culling: the quads show their back faces, which are culled.
    GL::invertCulling(true);
    f = Render(1);
    // The flag is global to the process, so it is put back before any check; left on, it would
    // also turn the culling round in later tests.
    GL::invertCulling(false);
    EXPECT_TRUE(Near(f.At(int(right.x), int(right.y)), ToRgb(sky))) << f.At(int(right.x), int(right.y));
    // One more frame shows that the inverted state does not linger in the renderer.
    f = Render(1);
    EXPECT_TRUE(Near(f.At(int(right.x), int(right.y)), {255, 128, 0}));
}

// The texture has no contents when the quad first needs it, so it is made in the middle of the
// main camera's pass. The green quad drawn afterwards shows whether the pass still goes to the
// window.
TEST_F(CameraPassTest, ShowingARenderTextureNoCameraDrewKeepsTheViewOnScreen) {
    Camera& main = MakeCamera("Main", 0, {0, 0, 0, 1}, -1);
    auto& unrendered = engine().CreateAsset<RenderTexture>(32, 32);
    MakeQuad(Unlit({1, 1, 1, 1}, &unrendered), {-3, 0, 10}, 3);  // opaque: drawn first
    Material& later = Unlit({0, 1, 0, 1});
    // Transparent objects are drawn after opaque ones, which places this quad after the texture's
    // first use.
    later.transparent(true);
    MakeQuad(later, {3, 0, 10}, 3);
    // A single frame matters: in a second one the texture would already exist, and a wrong target
    // in the first could go unnoticed.
    const Frame f = Render(1);  // the frame in which the texture is made
    const Vector3 p = main.WorldToScreenPoint({3, 0, 10});
    EXPECT_TRUE(Near(f.At(int(p.x), int(p.y)), {0, 255, 0})) << f.At(int(p.x), int(p.y));
}

// Both quads are centred on the camera's axis, so the sampled pixel is covered by both and its
// colour depends on the order of blending.
TEST_F(CameraPassTest, TransparentDrawsBlendFarthestFirst) {
    Camera& main = MakeCamera("Main", 0, {0, 0, 0, 1}, -1);
    Material& red = Unlit({1, 0, 0, 0.5f});
    red.transparent(true);
    Material& blue = Unlit({0, 0, 1, 0.5f});
    blue.transparent(true);
    // Drawing in creation order would put blue on top and give about (64, 0, 128) instead of (128,
    // 0, 64).
    MakeQuad(red, {0, 0, 5}, 2);   // near, made first
    MakeQuad(blue, {0, 0, 8}, 4);  // far
    const Frame f = Render();
    const Vector3 p = main.WorldToScreenPoint({0, 0, 5});
    // Blue over black, then red over that: red 0.5, blue 0.25.
    EXPECT_TRUE(Near(f.At(int(p.x), int(p.y)), {128, 0, 64}, 4)) << f.At(int(p.x), int(p.y));
}

TEST_F(CameraPassTest, MissingTextureAndFontDrawPlaceholders) {
    Camera& main = MakeCamera("Main", 0, {0, 0, 0, 1}, -1);
    auto& missing = engine().CreateAsset<Texture2D>(64, 64);
    missing.path("textures/no-such-picture.png");
    MakeQuad(Unlit({1, 1, 1, 1}, &missing), {0, 0, 6}, 4);
    // A font file that is not there, on a label over the quad's lower part.
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = CreateObject("Label", &canvas.transform());
    auto& rect = label.AddComponent<RectTransform>();
    // Anchors and pivot all sit at the bottom-left corner, so the label covers x from 10 to 410
    // and y from 10 to 70. The glyph count below scans the left part of that area.
    rect.anchorMin({0, 0});
    rect.anchorMax({0, 0});
    rect.pivot({0, 0});
    rect.anchoredPosition({10, 10});
    rect.sizeDelta({400, 60});
    auto& font = engine().CreateAsset<Font>();
    font.fileName("NoSuchFont.ttf");
    auto& text = label.AddComponent<Text>();
    text.font(&font);
    text.fontSize(40);
    text.text("MMMM");

    const Frame f = Render();
    const Vector3 c = main.WorldToScreenPoint({0, 0, 6});
    int magenta = 0, white = 0;
    // Samples a square of 120 x 120 pixels around the quad's centre at every third pixel, 40 x 40
    // = 1600 points. The placeholder mixes magenta and white, so both must turn up more than 100
    // times.
    for (int y = int(c.y) - 60; y < int(c.y) + 60; y += 3)
        for (int x = int(c.x) - 60; x < int(c.x) + 60; x += 3) {
            magenta += Near(f.At(x, y), {255, 0, 255}, 8);
            white += Near(f.At(x, y), {255, 255, 255}, 8);
        }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(white, 100);
    int glyphs = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 200; ++x) glyphs += Near(f.At(x, y), {255, 255, 255}, 40);
    EXPECT_GT(glyphs, 200) << "the label falls back to the default font";
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "no-such-picture.png"), 1u);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "NoSuchFont.ttf"), 1u);
    Render(2);  // warned once, not every frame
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "no-such-picture.png"), 1u);
}

// Each root canvas maps its whole tree through its own camera, a canvas nested in it included: the
// images land on the screen rects the UI model reports.
TEST_F(CameraPassTest, CameraAndWorldCanvasesDrawTheirImagesAtTheirScreenRects) {
    Camera& main = MakeCamera("Main", 0, {0, 0, 0, 1}, -1);
    // The camera is moved and turned so that a canvas drawn without its transform would miss the
    // expected place. This has to come first, because the world canvas is positioned from it
    // below.
    main.transform().SetPositionAndRotation({3, 1, -2}, math::Euler({5, 20, 0}));
    // With equal anchors sizeDelta is the full size, and the pivot at the bottom-left makes the
    // position that corner. Red thus spans 100 to 300 across and 100 to 250 up in canvas units.
    auto image = [&](Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                     const Color& color) -> Image& {
        GameObject& g = CreateObject(name, &parent);
        auto& rect = g.AddComponent<RectTransform>();
        rect.anchorMin(anchor);
        rect.anchorMax(anchor);
        rect.pivot({0, 0});
        rect.anchoredPosition(position);
        rect.sizeDelta(size);
        auto& img = g.AddComponent<Image>();
        img.color(color);
        return img;
    };
    GameObject& onCamera = CreateObject("CameraCanvas");
    onCamera.AddComponent<RectTransform>();
    auto& cameraCanvas = onCamera.AddComponent<Canvas>();
    cameraCanvas.renderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas.worldCamera(&main);
    cameraCanvas.planeDistance(10);
    Image& red = image(onCamera.transform(), "Red", {0, 0}, {100, 100}, {200, 150}, {1, 0, 0, 1});

    // A world canvas facing the camera 8 units ahead, 4 x 3 units, with a nested canvas in it.
    GameObject& inWorld = CreateObject("WorldCanvas");
    auto& worldRect = inWorld.AddComponent<RectTransform>();
    worldRect.sizeDelta({400, 300});
    auto& worldCanvas = inWorld.AddComponent<Canvas>();
    worldCanvas.renderMode(RenderMode::WorldSpace);
    worldCanvas.worldCamera(&main);
    // Sharing the camera's rotation keeps the canvas parallel to the view plane, so its images
    // stay upright rectangles on screen and a plain Rect can describe them.
    inWorld.transform().SetPositionAndRotation(
        main.transform().position() + main.transform().forward() * 8.0f, main.transform().rotation());
    inWorld.transform().localScale({0.01f, 0.01f, 0.01f});
    GameObject& nested = CreateObject("Nested", &inWorld.transform());
    nested.AddComponent<RectTransform>().sizeDelta({400, 300});
    // No render mode or camera is set on this canvas; it depends on the root canvas for both.
    nested.AddComponent<Canvas>();
    // Anchored at the centre and shifted by half its size, the 100 x 100 image sits in the middle
    // of the canvas, where the camera looks.
    Image& green = image(nested.transform(), "Green", {0.5f, 0.5f}, {-50, -50}, {100, 100}, {0, 1, 0, 1});

    const Frame f = Render();
    for (const Image* img : {&red, &green}) {
        const Rect r = ScreenRectOf(*img);
        const Rgb want = ToRgb(img->color());
        // Guards the samples below: in a collapsed rect, points inside and outside would nearly
        // coincide and prove little.
        EXPECT_GT(r.width, 20) << img->gameObject().name();
        EXPECT_TRUE(Near(f.At(PointIn(r, 0.5f, 0.5f)), want)) << img->gameObject().name();
        EXPECT_TRUE(Near(f.At(PointIn(r, 0.1f, 0.9f)), want)) << img->gameObject().name();
        // Four pixels beyond the edge must already be background, which catches an image drawn too
        // large or shifted sideways, while leaving room for rounding.
        EXPECT_TRUE(Near(f.At(int(r.x) - 4, int(r.y + r.height * 0.5f)), {0, 0, 0}))
            << img->gameObject().name() << " ends at its rect's left edge";
        EXPECT_TRUE(Near(f.At(int(r.x + r.width) + 4, int(r.y + r.height * 0.5f)), {0, 0, 0}))
            << img->gameObject().name() << " ends at its rect's right edge";
    }
}

TEST_F(CameraPassTest, AWrappingLabelDrawsItsLinesInsideItsRect) {
    MakeCamera("Main", 0, {0, 0, 0, 1}, -1);
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = CreateObject("Label", &canvas.transform());
    auto& rect = label.AddComponent<RectTransform>();
    // Anchored at the top-left, the label spans x from 100 to 400 and, counted from the top, rows
    // 100 to 500. The limits checked below come from these numbers.
    rect.anchorMin({0, 1});
    rect.anchorMax({0, 1});
    rect.pivot({0, 1});
    rect.anchoredPosition({100, -100});
    rect.sizeDelta({300, 400});
    auto& text = label.AddComponent<Text>();
    text.fontSize(30);
    text.text("alpha beta gamma delta epsilon zeta eta theta");

    // White pixels right of the rect, and the rows (from the top) that hold any.
    auto measure = [&](const Frame& f, int& outside, int& top, int& bottom) {
        outside = 0;
        // The extremes start reversed so that the first white pixel replaces both. With no text at
        // all, bottom - top is -720, which the one-line check would accept; the count of outside
        // pixels rules that case out.
        top = 720;
        bottom = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 90; x < 1280; ++x) {
                // Rows are counted from the top here but stored from the bottom, hence 719 - y.
                if (!Near(f.At(x, 719 - y), {255, 255, 255}, 60)) continue;
                outside += x > 400;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    };
    int outside = 0, top = 0, bottom = 0;
    // The overflow mode has not been set yet, so this measures the default one.
    measure(Render(), outside, top, bottom);
    EXPECT_GT(outside, 100) << "an overflowing label runs past its rect";
    EXPECT_LT(bottom - top, 45) << "on one line";

    text.horizontalOverflow(HorizontalWrapMode::Wrap);
    measure(Render(), outside, top, bottom);
    EXPECT_EQ(outside, 0) << "a wrapped label stays inside its rect";
    EXPECT_GE(top, 100);
    // Text on one line was under 45 rows high at size 30, so more than 60 rows needs further
    // lines.
    EXPECT_GT(bottom - top, 2 * 30) << "over three lines or more";
    EXPECT_LT(bottom, 100 + 400);
}

TEST_F(WindowTest, ScreenFollowsTheWindowAndZeroSizesAreIgnored) {
    BuildDemoScene(engine());
    // Asks for an impossible size; the screen must keep at least one pixel each way, and the frame
    // read back must agree with it.
    window->SetSize(0, 0);
    Frame f = Render(2);
    EXPECT_GE(Screen::width(), 1);
    EXPECT_GE(Screen::height(), 1);
    EXPECT_EQ(f.width, Screen::width());

    window->SetSize(640, 360);
    // A resize reaches the program as an event some time after the request, so this pumps events
    // for up to 200 * 10 ms, about 2 seconds, and stops as soon as both sizes match.
    for (int i = 0; i < 200 && (Screen::width() != 640 || Screen::height() != 360); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        window->PumpEvents();
    }
    ASSERT_EQ(Screen::width(), 640);
    ASSERT_EQ(Screen::height(), 360);
    f = Render(2);
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 360);
    EXPECT_TRUE(Near(f.At(320, 180), {255, 242, 51}))
        << "the crosshair stays at the centre: " << f.At(320, 180);

    // Closing the window hands rendering back to the headless backend.
    window.reset();
    RenderSystem& render = *engine().GetSystem<RenderSystem>();
    EXPECT_EQ(&render.backend(), &render.nullBackend());
    // Steps the engine directly, because Render would use the window that is now gone.
    Step();
}

TEST_F(WindowTest, ScreenshotsAreWrittenTopRowFirst) {
    DemoScene scene = BuildDemoScene(engine());
    Render(2);
    // The seed and the clock make the name differ between runs, so that tests running side by side
    // do not write to the same file.
    const auto file =
        std::filesystem::temp_directory_path() /
        ("window-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".png");
    ASSERT_TRUE(window->SaveScreenshotPng(file.string()));
    int w = 0, h = 0, n = 0;
    // The last argument asks for 3 bytes per pixel whatever the file holds; n receives the file's
    // own channel count and must not be used to step through the data.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 3);
    // Removed before the check on the decoded image, so a failure there leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    const Rgb top{png[0], png[1], png[2]};  // the PNG's first pixel is the top-left one
    // Start of the last row, the bottom-left pixel: 719 * 1280 * 3 = 2760960 bytes in.
    const unsigned char* last = png + (std::size_t(h - 1) * std::size_t(w)) * 3;
    const Rgb bottom{last[0], last[1], last[2]};
    // Both colours have been copied out by now, so the image can be freed before the checks.
    stbi_image_free(png);
    EXPECT_TRUE(Near(top, ToRgb(scene.camera->backgroundColor()))) << top;
    // The ground must differ from the sky, otherwise an image written upside down would pass as
    // well.
    EXPECT_FALSE(Near(bottom, ToRgb(scene.camera->backgroundColor()), 20)) << bottom;

    EXPECT_FALSE(window->SaveScreenshotPng("/no/such/dir/shot.png"));
    ExpectErrors();
}

}  // namespace
}  // namespace windowtest
