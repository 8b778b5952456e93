// Rect layout: anchors, pivot and size against the parent rect, nesting, canvas scaling, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace uitest {
namespace {

::testing::AssertionResult SameRect(const Rect& got, const Rect& want) {
    // The tolerance is a thousandth of a pixel. Each comparison is a strict less-than, so a NaN in
    // either rect makes its comparison false and the result a failure with both rects printed.
    const float eps = 1e-3f;
    if (std::fabs(got.x - want.x) < eps && std::fabs(got.y - want.y) < eps &&
        std::fabs(got.width - want.width) < eps && std::fabs(got.height - want.height) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.width << ", " << got.height << ") want ("
           << want.x << ", " << want.y << ", " << want.width << ", " << want.height << ")";
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

class RectLayoutTest : public UiTest {};

// Each case goes through the same arithmetic: anchor size plus sizeDelta gives the size, and the
// pivot lands at the anchor point plus the position. For "offset stretch" the anchors span 320 to
// 960 across, so x is 320 + 5 = 325 and the width is 640 + 0.
TEST_F(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectOnAnOverlayCanvas) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // Columns follow Case: anchors, pivot, position, sizeDelta, then the expected pixels on the
    // 1280 x 720 screen with y growing upward. In the last case the width of -30 becomes 0 before
    // the pivot is applied, so x stays at 640 instead of shifting by half a negative width.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
        {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {640, 360, 100, 50}},
        {"offset stretch", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {325, 5, 640, 360}},
        {"negative size clamps to empty",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-30, 10},
         {640, 355, 0, 10}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        // Rects from earlier cases stay on the canvas as siblings. They do not disturb later ones,
        // because a rect is placed against its parent only.
        RectTransform& r = MakeRect(canvas, c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ui->Layout();
        EXPECT_TRUE(SameRect(r.GetScreenRect(), c.screen)) << c.what;
        // Layout derives the rect from the anchored position and must not write a different value
        // back, even when the size was clamped.
        EXPECT_EQ(r.anchoredPosition(), c.position) << c.what;
    }
}

TEST_F(RectLayoutTest, NestedRectsFollowTheirParentWhenTheScreenChanges) {
    Canvas& canvas = MakeCanvas();
    // A panel with 100-pixel margins; a button at its bottom-right corner; a label filling the button.
    RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200});
    RectTransform& button = MakeRect(panel, "Button", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {120, 40});
    RectTransform& label = MakeRect(button, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
    ui->Layout();
    // Width is 1280 - 200 and height 720 - 200, centred, which leaves 100 on each side. The
    // panel's right edge is then 1180, so the button ends at 1170 and starts at 1050, and the
    // label sits 4 pixels inside it.
    EXPECT_TRUE(SameRect(panel.GetScreenRect(), {100, 100, 1080, 520}));
    EXPECT_TRUE(SameRect(button.GetScreenRect(), {1050, 110, 120, 40}));
    EXPECT_TRUE(SameRect(label.GetScreenRect(), {1054, 114, 112, 32}));

    // No rect is touched here; the frame run by Step has to notice the new screen size and carry
    // it down all three levels. The panel's right edge moves to 700, so the button starts at 700 -
    // 10 - 120 = 570.
    Screen::SetSize(800, 600);
    Step();
    EXPECT_TRUE(SameRect(panel.GetScreenRect(), {100, 100, 600, 400}));
    EXPECT_TRUE(SameRect(button.GetScreenRect(), {570, 110, 120, 40}));
    EXPECT_TRUE(SameRect(label.GetScreenRect(), {574, 114, 112, 32}));
    // A resize moves the button's Transform, and that move must not be taken for a direct edit
    // that rewrites the anchored position.
    EXPECT_EQ(button.anchoredPosition(), Vector2(-10, 10));
}

TEST_F(RectLayoutTest, ReferenceResolutionScalesTheCanvas) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // With a 1280 x 720 reference, a 2560 x 720 screen has a width ratio of 2 and a height ratio
    // of 1. Match 0.5 averages their logarithms, giving 2 to the power 0.5, about 1.414, where a
    // plain average would give 1.5.
    const Case cases[] = {
        {1280, 720, 0, 1},
        {2560, 1440, 0, 2},
        {2560, 720, 0, 2},                   // width matched
        {2560, 720, 1, 1},                   // height matched
        {2560, 720, 0.5f, std::sqrt(2.0f)},  // halfway in log space
        {640, 360, 0.5f, 0.5f},
    };
    Canvas& canvas = MakeCanvas();
    canvas.uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution({1280, 720});
    // The box is centred with its position equal to half its size, so its lower-left corner falls
    // on the screen centre at every scale.
    RectTransform& box = MakeRect(canvas, "Box", {100, 50}, {200, 100});
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas.matchWidthOrHeight(c.match);
        ui->Layout();
        float s = c.scale;
        EXPECT_NEAR(canvas.effectiveScaleFactor(), s, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        // The canvas's own rect is measured in canvas units, not pixels: 2560 pixels at scale 2
        // are 1280 units wide.
        EXPECT_NEAR(root.size().x, c.width / s, 1e-2f);
        // The zero terms spell out position minus half the size, both scaled by s; only the box's
        // width and height vary with the scale.
        EXPECT_TRUE(SameRect(box.GetScreenRect(), {c.width * 0.5f + (100 - 100) * s,
                                                   c.height * 0.5f + (50 - 50) * s, 200 * s, 100 * s}))
            << c.width << "x" << c.height << " match " << c.match;
    }
}

// Conversion has to undo both the canvas scale and the rotation, so the test uses a scale of 2 and
// a quarter turn, where swapped axes or a missing factor show up at once.
TEST_F(RectLayoutTest, PointsConvertBetweenLocalAndScreen) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleFactor(2);
    RectTransform& box = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50});
    box.transform().localEulerAngles({0, 0, 90});
    ui->Layout();
    // The pivot sits at (640 + 2 * 10, 360 + 2 * 20) pixels; local x now points up the screen.
    Vector2 s = box.LocalPointToScreenPoint({10, 0});
    EXPECT_NEAR(s.x, 660, 1e-3f);
    EXPECT_NEAR(s.y, 420, 1e-3f);
    Vector2 local;
    // The point is (-20, 20) pixels from the pivot, or (-10, 10) units; turning that back by 90
    // degrees gives (10, 10).
    ASSERT_TRUE(box.ScreenPointToLocalPoint({640, 420}, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(box.ContainsScreenPoint({640, 420}));
    // This point is (10, 10) units from the pivot before the turn is undone and (10, -10) after
    // it. The pivot is the box's lower-left corner, so a negative local y is outside.
    EXPECT_FALSE(box.ContainsScreenPoint({680, 420}));
}

TEST_F(RectLayoutTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& pointer = MakeRect(canvas, "Pointer", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {32, 32});
    ui->Layout();
    // Indicators place their pointer in screen pixels through the Transform.
    pointer.transform().position({100, 620, 0});
    Step();
    // With both anchors at the canvas's lower-left corner and a scale of 1, the anchored position
    // equals the screen position of the pivot.
    EXPECT_EQ(pointer.anchoredPosition(), Vector2(100, 620));
    EXPECT_TRUE(SameRect(pointer.GetScreenRect(), {84, 604, 32, 32}));

    // A rect added in code and placed through its Transform before any layout stays there.
    GameObject& fresh = CreateObject("Fresh", &canvas.transform());
    // The position is set while the object still has no rect, so the rect added next must take it
    // over instead of resetting it to its own default.
    fresh.transform().position({300, 200, 0});
    auto& rect = fresh.AddComponent<RectTransform>();
    rect.sizeDelta({10, 10});
    Step();
    EXPECT_TRUE(SameRect(rect.GetScreenRect(), {295, 195, 10, 10}));
}

// Keeping the place means the anchored position has to change, since it is relative to a different
// parent: the right column starts at 1280 - 300 = 980.
TEST_F(RectLayoutTest, AReparentedRectKeepsItsPlace) {
    Canvas& canvas = MakeCanvas();
    RectTransform& left = MakeRect(canvas, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0});
    RectTransform& right = MakeRect(canvas, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {300, 0});
    RectTransform& item = MakeRect(left, "Item", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {40, 40});
    ui->Layout();
    EXPECT_TRUE(SameRect(item.GetScreenRect(), {50, 60, 40, 40}));
    // Passing true keeps the world position, which the next frame turns into an anchored position
    // against the new parent.
    item.transform().SetParent(&right.transform(), true);
    Step();
    EXPECT_TRUE(SameRect(item.GetScreenRect(), {50, 60, 40, 40}));
    // The same pixel, x = 50, is 930 to the left of the new parent's lower-left corner.
    EXPECT_EQ(item.anchoredPosition(), Vector2(50 - 980, 60));
    // Zeroing the position shows that the rect now really follows the right column: it jumps to
    // that column's corner.
    item.anchoredPosition({0, 0});
    ui->Layout();
    EXPECT_TRUE(SameRect(item.GetScreenRect(), {980, 0, 40, 40}));
}

TEST_F(RectLayoutTest, BadInputNeverGivesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Canvas& canvas = MakeCanvas();
    canvas.uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // A zero reference would mean dividing by zero when the scale is worked out; here it meets a
    // zero-size screen as well.
    canvas.referenceResolution({0, 0});
    RectTransform& box = MakeRect(canvas, "Box", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});

    Screen::SetSize(0, 0);  // a zero-size screen
    ui->Layout();
    EXPECT_TRUE(Finite(box.GetScreenRect()));
    EXPECT_EQ(canvas.effectiveScaleFactor(), 1.0f);
    // A sizeDelta of -10 against a zero-size parent would come out negative, so the size is held
    // at zero or more.
    EXPECT_GE(box.size().x, 0.0f);

    Screen::SetSize(1280, 720);
    canvas.referenceResolution({nan, 720});
    canvas.matchWidthOrHeight(nan);
    box.anchoredPosition({nan, 3});
    box.sizeDelta({inf, -inf});
    box.pivot({nan, nan});
    box.anchorMin({nan, 0});
    ui->Layout();
    EXPECT_TRUE(Finite(box.GetScreenRect()));
    // A vector with one bad component is refused as a whole: the finite 3 is not kept, and the
    // earlier (0, 0) stands.
    EXPECT_EQ(box.anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(box.sizeDelta(), Vector2(-10, -10));

    // A NaN written straight into the Transform is repaired by the next layout pass.
    box.transform().localPosition({nan, nan, nan});
    ui->Layout();
    EXPECT_TRUE(std::isfinite(box.transform().localPosition().x));
    EXPECT_TRUE(Finite(box.GetScreenRect()));

    // A zero scale would collapse the canvas and make conversion back from pixels divide by zero,
    // so the effective factor falls back to 1.
    canvas.scaleFactor(0);
    canvas.uiScaleMode(CanvasScaleMode::ConstantPixelSize);
    ui->Layout();
    EXPECT_EQ(canvas.effectiveScaleFactor(), 1.0f);
}

// Stretching anchors have nothing to stretch against here, so sizeDelta is the size. The pivot
// sits at (5 + 10, 5), and taking off half of 40 x 20 gives the corner (-5, -5).
TEST_F(RectLayoutTest, ARectWithoutParentRectUsesItsSizeAndPositionAsIs) {
    GameObject& plain = CreateObject("Plain");
    plain.transform().position({5, 5, 0});
    GameObject& loose = CreateObject("Loose", &plain.transform());
    auto& rect = loose.AddComponent<RectTransform>();
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    rect.sizeDelta({40, 20});
    rect.anchoredPosition({10, 0});
    // These answers are read before the test runs a frame, so they cannot depend on a layout pass;
    // the Step below must then leave them unchanged.
    EXPECT_EQ(rect.parentRect(), nullptr);
    EXPECT_EQ(rect.canvas(), nullptr);
    EXPECT_EQ(rect.size(), Vector2(40, 20));
    EXPECT_TRUE(SameRect(rect.GetScreenRect(), {-5, -5, 40, 20}));
    Step();
    EXPECT_TRUE(SameRect(rect.GetScreenRect(), {-5, -5, 40, 20}));
}

// A rect or canvas whose Destroy() was called is gone for layout and lookups at once, though it stays
// attached until the end of the frame; a second rect on the object is the one found then.
TEST_F(RectLayoutTest, RectsAndCanvasesBeingDestroyedAreNoLongerFound) {
    Canvas& outer = MakeCanvas("Outer");
    RectTransform& panel = MakeRect(outer, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    GameObject& inner = CreateObject("Inner", &panel.transform());
    auto& innerRect = inner.AddComponent<RectTransform>();
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    RectTransform& box = MakeRect(panel, "Box", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    ui->Layout();
    ASSERT_EQ(box.parentRect(), &panel);
    // The panel's top-right corner is (500, 300). The box's own top-right corner sits 10 inside it
    // at (490, 290), and its size of 50 takes it back to (440, 240).
    EXPECT_TRUE(SameRect(box.GetScreenRect(), {440, 240, 50, 50}));
    // The lookup returns the root canvas, not the nearest one, although the same object carries a
    // Canvas of its own.
    EXPECT_EQ(innerRect.canvas(), &outer);
    EXPECT_FALSE(innerCanvas.isRootCanvas());

    // Only the Canvas component is destroyed. Its object and the rects below remain, so the inner
    // canvas takes over as root within the same frame.
    engine().Destroy(outer);
    EXPECT_EQ(innerRect.canvas(), &innerCanvas);
    EXPECT_TRUE(innerCanvas.isRootCanvas());

    auto& spare = panel.gameObject().AddComponent<RectTransform>();
    spare.sizeDelta({1000, 600});
    engine().Destroy(panel);
    EXPECT_EQ(box.parentRect(), &spare);
    engine().Destroy(spare);
    // The canvas object higher up still has a rect, yet the result is null: the lookup stops at
    // the direct parent object.
    EXPECT_EQ(box.parentRect(), nullptr);
    // Laid out against no parent rect: the anchored position is the local position.
    ui->Layout();
    EXPECT_EQ(Vector2(box.transform().localPosition()), Vector2(-10, -10));
    EXPECT_EQ(box.size(), Vector2(50, 50));
}

// Each pass finds the rects as they are now: one added to an object that had none, siblings reordered,
// and a rect destroyed at once (the next pass must not touch it).
TEST_F(RectLayoutTest, EachPassSeesRectsAddedReorderedAndDestroyedSinceTheLast) {
    Canvas& canvas = MakeCanvas();
    GameObject& group = CreateObject("Group", &canvas.transform());
    RectTransform& item = MakeRect(group.transform(), "Item", {10, 10}, {20, 20});
    RectTransform& other = MakeRect(canvas, "Other", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    ui->Layout();
    EXPECT_EQ(Vector2(item.transform().localPosition()), Vector2(10, 10)) << "no parent rect";

    // The group had no rect in the last pass, so the item must now switch from using its position
    // as is to being anchored in the group.
    auto& groupRect = group.AddComponent<RectTransform>();
    groupRect.anchorMin({0, 0});
    groupRect.anchorMax({0, 0});
    groupRect.pivot({0, 0});
    groupRect.sizeDelta({200, 100});
    groupRect.anchoredPosition({50, 60});
    other.transform().SetAsFirstSibling();
    ui->Layout();
    // The item's anchor is the middle of the 200 x 100 group, (100, 50) from the group's pivot,
    // and its own (10, 10) is added to that.
    EXPECT_EQ(Vector2(item.transform().localPosition()), Vector2(110, 60)) << "the group's new rect";
    EXPECT_TRUE(SameRect(item.GetScreenRect(), {150, 110, 20, 20}));
    EXPECT_TRUE(SameRect(other.GetScreenRect(), {5, 5, 10, 10}));

    // The component is gone when this call returns, so groupRect must not be used below it.
    engine().DestroyImmediate(groupRect);
    other.sizeDelta({30, 30});
    ui->Layout();
    EXPECT_EQ(item.parentRect(), nullptr);
    // The item's anchored position outlived gaining and losing a parent rect, so the local
    // position returns to its first value.
    EXPECT_EQ(Vector2(item.transform().localPosition()), Vector2(10, 10)) << "no parent rect again";
    EXPECT_TRUE(SameRect(other.GetScreenRect(), {5, 5, 30, 30}));
}

}  // namespace
}  // namespace uitest
