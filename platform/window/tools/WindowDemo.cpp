// window_demo: opens a window on the demo scene and runs it.
//   window_demo [--hidden] [--virtual-display] [--frames N] [--screenshot FILE] [--units N]
// With --screenshot the frame after N frames (default 10) is written as a PNG and the demo exits.
// --virtual-display runs it on a private Xvfb with Mesa's software GL (for machines without a display).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/DemoScene.h"
#include "platform/window/GameWindow.h"
#include "platform/window/VirtualDisplay.h"

int main(int argc, char** argv) {
    using namespace platform;
    WindowOptions options;
    options.title = "Drone Strike - window demo";
    std::string screenshot;
    long frames = 0;
    int units = 8;
    bool virtualDisplay = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--virtual-display") {
            virtualDisplay = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--units" && i + 1 < argc) {
            units = int(std::strtol(argv[++i], nullptr, 10));
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: window_demo [--hidden] [--virtual-display] [--frames N] [--screenshot FILE] "
                         "[--units N]\n");
            return 2;
        }
    }
    if (!screenshot.empty() && frames <= 0) frames = 10;

    std::unique_ptr<VirtualDisplay> display;
    if (virtualDisplay) {
        std::string error;
        display = VirtualDisplay::Start(options.width, options.height, error);
        if (!display) {
            std::fprintf(stderr, "window_demo: no virtual display: %s\n", error.c_str());
            return 1;
        }
    }
    Engine engine;
    UiSystem::Install(engine);
    RenderSystem::Install(engine);
    std::string why;
    auto window = GameWindow::Open(engine, options, why);
    if (!window) {
        std::fprintf(stderr, "window_demo: %s\n", why.c_str());
        return 1;
    }
    DemoScene scene = BuildDemoScene(engine, {.units = units});
    long frame = 0;
    while (window->PumpEvents()) {
        AnimateDemoScene(scene, float(engine.time().time));
        if (Input::GetBackKeyDown()) break;
        engine.Step();
        window->Present();
        if (frames > 0 && ++frame >= frames) break;
    }
    if (!screenshot.empty() && !window->SaveScreenshotPng(screenshot)) return 1;
    return 0;
}
