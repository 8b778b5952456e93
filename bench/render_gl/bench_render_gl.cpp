// bench_render_gl: the demo battlefield with 60 units at 1280 x 720 in a hidden window, drawn by the GL
// renderer. Reports frames per second (whole frames: engine step, draw, present), the CPU milliseconds
// per frame spent inside the GL backend (the renderer's own calls, GL driver submission included), draw
// calls, and heap allocations per warm frame.
//
// Runs on a private Xvfb with Mesa's software GL (a VirtualDisplay) unless DS_BENCH_USE_DISPLAY=1 asks
// for the machine's own display and GL.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/DemoScene.h"
#include "platform/window/GameWindow.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/VirtualDisplay.h"

namespace {

using namespace platform;

void BM_RenderBattlefield(benchmark::State& state) {
    static std::unique_ptr<VirtualDisplay> display;
    static std::string displayError;
    const char* own = std::getenv("DS_BENCH_USE_DISPLAY");
    if (!display && !(own && std::string(own) == "1"))
        display = VirtualDisplay::Start(1280, 720, displayError);
    Engine engine;
    UiSystem::Install(engine);
    RenderSystem::Install(engine);
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    std::string why;
    auto window = GameWindow::Open(engine, options, why);
    if (!window) {
        state.SkipWithError(
            ("no GL window: " + why + (displayError.empty() ? "" : "; " + displayError)).c_str());
        return;
    }
    DemoScene scene = BuildDemoScene(engine, {.units = int(state.range(0))});
    float t = 0;
    double presentMs = 0;
    auto frame = [&] {
        window->PumpEvents();
        AnimateDemoScene(scene, t += 1.0f / 60.0f);
        engine.Step();
        const auto start = std::chrono::steady_clock::now();
        window->Present();
        presentMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: uploads, atlas, buffers

    double rendererMs = 0;
    int drawCalls = 0;
    std::uint64_t allocationCount = 0;
    presentMs = 0;
    for (auto _ : state) {
        const bench::AllocationScope allocations;
        frame();
        allocationCount += allocations.Count();
        rendererMs += window->renderer().lastFrame().cpuMilliseconds;
        drawCalls = window->renderer().lastFrame().drawCalls;
    }
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["renderer_cpu_ms"] = rendererMs / frames;
    state.counters["allocs_per_frame"] = double(allocationCount) / frames;
    state.counters["present_ms"] = presentMs / frames;
    state.counters["draw_calls"] = drawCalls;
    state.counters["instances"] = window->renderer().lastFrame().instances;
}
BENCHMARK(BM_RenderBattlefield)->Arg(60)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
BENCHMARK_MAIN();
