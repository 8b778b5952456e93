/*
 * Opens a hidden window on an engine, steps and presents frames, and turns the pixels read back
 * into colours that tests can compare. SetUp needs a display before it installs the UI and render
 * systems and opens the window, and it skips the test if either the display or the window cannot
 * be had. Render then works on that window, and TearDown closes it before the engine goes.
 */
#include "WindowTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>

#include "XvfbDisplay.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace windowtest {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb ToRgb(const Color& c) {
    // Out-of-range channels are clamped first, and halves round up: 0.5 * 255 = 127.5 gives 128.
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb Frame::At(int x, int y) const {
    // Needs a frame of at least 1 x 1, since clamp requires its lower bound not to exceed the
    // upper.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const auto* p = reinterpret_cast<const unsigned char*>(rgba.data()) +
                    (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

int Frame::DistinctColours(int y0, int y1, int step) const {
    std::set<int> colours;
    for (int y = std::max(0, y0); y < std::min(height, y1); y += step)
        for (int x = 0; x < width; x += step) {
            const Rgb c = At(x, y);
            // Packs the channels into one integer, 8 bits each, so equal colours collapse in the
            // set.
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    return int(colours.size());
}

void WindowTest::SetUp() {
    const XvfbDisplay& display = XvfbDisplay::Get();
    if (!display.ok) GTEST_SKIP() << "No display for a GL context: " << display.message;
    UiSystem::Install(engine());
    RenderSystem::Install(engine());
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.contentRoot = std::filesystem::temp_directory_path();
    std::string why;
    window = GameWindow::Open(engine(), options, why);
    if (!window) GTEST_SKIP() << "No GL ES 3.0 context can be made here: " << why;
}

void WindowTest::TearDown() {
    window.reset();
    EngineTest::TearDown();
}

Frame WindowTest::Render(int frames) {
    for (int i = 0; i < frames; ++i) {
        window->PumpEvents();
        Step();
        window->Present();
    }
    Frame f;
    EXPECT_TRUE(window->ReadFrame(f.width, f.height, f.rgba));
    return f;
}

}  // namespace windowtest
