// The window's events as the input system sees them: drag axes, the fire button and pointer, the keys,
// touches, and focus loss.
#include <gtest/gtest.h>

#include "platform/input/InputFrame.h"
#include "platform/window/WindowInputSource.h"

namespace {

using namespace platform;

class WindowInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override { source.SetSurface(1280, 720); }
    // Starts a fresh frame and lets the source fill it. Filling also uses up what the source
    // gathered: a second call without new events reports no drag and no new press.
    const InputFrame& Frame() {
        frame.Clear();
        source.Fill(frame);
        return frame;
    }
    // The fallback is far outside the axis values expected here, so a missing axis cannot pass for
    // one at rest.
    float Axis(const char* name) { return frame.FindAxis(name) ? frame.FindAxis(name)->value : -999.0f; }
    KeySample Fire() { return frame.FindButton("Fire1") ? frame.FindButton("Fire1")->key : KeySample{}; }

    WindowInputSource source;
    InputFrame frame;
};

TEST_F(WindowInputSourceTest, ALeftButtonDragIsTheTouchAxesAndTheFireButton) {
    source.MouseMoved(100, 200, 0, 0);  // no button: only the pointer moves
    Frame();
    EXPECT_EQ(Axis("Mouse X"), 0.0f);
    EXPECT_EQ(frame.pointer.position, glm::vec2(100, 520)) << "y is flipped to a bottom-left origin";
    EXPECT_FALSE(Fire().held);

    source.MouseButton(true, 100, 200);
    source.MouseMoved(130, 180, 30, -20);
    source.MouseMoved(140, 170, 10, -10);
    Frame();
    // The two moves add up: 30 + 10 to the right, and -20 - 10 in window coordinates, which
    // becomes 30 upwards.
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 40 * WindowInputSource::kDragScale);
    EXPECT_FLOAT_EQ(Axis("Mouse Y"), 30 * WindowInputSource::kDragScale) << "dragging up is positive";
    // The three values are held, went down in this frame and went up in this frame.
    EXPECT_EQ(Fire(), (KeySample{true, true, false}));
    EXPECT_EQ(frame.pointer.key, Fire());
    EXPECT_EQ(frame.pointer.position, glm::vec2(140, 550));

    Frame();  // held, not moved: the drag is per frame
    EXPECT_EQ(Axis("Mouse X"), 0.0f);
    EXPECT_EQ(Fire(), (KeySample{true, false, false}));

    // The first release ends the earlier drag, then a whole click follows before the next frame.
    // The button ends up not held, yet both edges are reported.
    source.MouseButton(false, 140, 170);
    source.MouseButton(true, 140, 170);
    source.MouseButton(false, 140, 170);
    Frame();
    EXPECT_EQ(Fire(), (KeySample{false, true, true})) << "a click inside one frame";
}

TEST_F(WindowInputSourceTest, HighDensityWindowsReportDrawablePixels) {
    source.SetSurface(2560, 1440, 2, 2);
    source.MouseButton(true, 100, 100);
    source.MouseMoved(110, 100, 10, 0);
    Frame();
    // Events arrive in window units and are scaled by 2: x is 110 * 2 = 220, y is 1440 - 100 * 2 =
    // 1240, and the drag of 10 becomes 20.
    EXPECT_EQ(frame.pointer.position, glm::vec2(220, 1240));
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 20 * WindowInputSource::kDragScale);
}

TEST_F(WindowInputSourceTest, KeysGiveTheMovementAxesAndTheBackKey) {
    struct Case {
        std::vector<WindowKey> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, and two keys for the same direction still give 1, not 2.
    const Case cases[] = {
        {{}, 0, 0},
        {{WindowKey::D}, 1, 0},
        {{WindowKey::Left}, -1, 0},
        {{WindowKey::A, WindowKey::Right}, 0, 0},
        {{WindowKey::W, WindowKey::Up}, 0, 1},
        {{WindowKey::S, WindowKey::D}, 1, -1},
        {{WindowKey::Down, WindowKey::A}, -1, -1},
    };
    for (const Case& c : cases) {
        for (WindowKey k : c.held) source.Key(k, true);
        Frame();
        EXPECT_EQ(Axis("Horizontal"), c.horizontal);
        EXPECT_EQ(Axis("Vertical"), c.vertical);
        // Nothing may stay held, or the next case would add these keys to its own.
        for (WindowKey k : c.held) source.Key(k, false);
    }
    // Releasing one of two keys for a direction keeps it.
    source.Key(WindowKey::A, true);
    source.Key(WindowKey::Left, true);
    source.Key(WindowKey::Left, false);
    Frame();
    EXPECT_EQ(Axis("Horizontal"), -1.0f);

    source.Key(WindowKey::Back, true);
    Frame();
    EXPECT_EQ(frame.back, (KeySample{true, true, false}));
    source.Key(WindowKey::Back, false);
    Frame();
    EXPECT_EQ(frame.back, (KeySample{false, false, true}));
}

TEST_F(WindowInputSourceTest, TheFirstFingerDrivesPointerFireAndDrag) {
    source.FingerDown(7, 0.5f, 0.25f);
    source.FingerDown(8, 0.1f, 0.1f);  // a second finger is ignored
    source.MouseButton(true, 10, 10);  // and so is the mouse while a finger is down
    Frame();
    // Finger positions are fractions of the surface measured from the top: 0.5 * 1280 = 640 and
    // 720 - 0.25 * 720 = 540.
    EXPECT_EQ(frame.pointer.position, glm::vec2(640, 540));
    EXPECT_EQ(Fire(), (KeySample{true, true, false}));
    source.FingerMoved(7, 0.51f, 0.25f, 0.01f, -0.02f);
    source.FingerMoved(8, 0.9f, 0.9f, 0.5f, 0.5f);
    Frame();
    // The first finger's deltas alone count: 0.01 * 1280 = 12.8 and 0.02 * 720 = 14.4, with up
    // positive.
    EXPECT_NEAR(Axis("Mouse X"), 12.8f * WindowInputSource::kDragScale, 1e-4f);
    EXPECT_NEAR(Axis("Mouse Y"), 14.4f * WindowInputSource::kDragScale, 1e-4f);
    source.FingerUp(8, 0.9f, 0.9f);
    Frame();
    EXPECT_TRUE(Fire().held);
    source.FingerUp(7, 0.51f, 0.25f);
    Frame();
    EXPECT_EQ(Fire(), (KeySample{false, false, true}));
}

TEST_F(WindowInputSourceTest, LosingFocusReleasesEverything) {
    source.MouseButton(true, 10, 10);
    source.Key(WindowKey::W, true);
    source.Key(WindowKey::Back, true);
    Frame();
    // Leaves a drag that no frame has collected yet, so ReleaseAll has something to drop.
    source.MouseMoved(20, 10, 10, 0);
    source.ReleaseAll();
    Frame();
    EXPECT_EQ(Fire(), (KeySample{false, false, true}));
    EXPECT_EQ(frame.back, (KeySample{false, false, true}));
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_EQ(Axis("Mouse X"), 0.0f) << "the drag in progress is dropped";
    // The button's release while away is not seen; the mouse moving back in does not fire or drag.
    source.MouseMoved(30, 10, 10, 0);
    Frame();
    EXPECT_EQ(Fire(), (KeySample{}));
    EXPECT_EQ(Axis("Mouse X"), 0.0f);
}

}  // namespace
