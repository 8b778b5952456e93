#pragma once
// The fixture of the tests that look: an engine with the UI and render systems, a hidden 1280 x 720
// window on a private Xvfb with Mesa's software GL, and the frame read back as pixels. Skips (does not
// fail) where no GL context can be made at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/window/GameWindow.h"
#include "tests/support/TestEngine.h"

namespace windowtest {

using namespace platform;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
// The colour as the frame stores it (8 bits per channel).
Rgb ToRgb(const Color& c);
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3);

struct Frame {
    int width = 0, height = 0;
    std::string rgba;  // bottom row first
    // x, y in pixels from the bottom-left, clamped into the frame.
    Rgb At(int x, int y) const;
    Rgb At(const Vector2& p) const { return At(int(p.x), int(p.y)); }
    // How many distinct colours the rows [y0, y1) hold (sampled every `step` pixels).
    int DistinctColours(int y0, int y1, int step = 4) const;
};

class WindowTest : public platform::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps the engine `frames` times (pumping the window's events) and reads the last frame.
    Frame Render(int frames = 2);

    std::unique_ptr<GameWindow> window;
};

}  // namespace windowtest
