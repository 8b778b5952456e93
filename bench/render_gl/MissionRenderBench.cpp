// BM_RenderMission/N: the real mission (scene 3, level 1 filled up to N fighting units from the unit
// templates, the drone firing at the outpost) drawn at 1280 x 720 by the GL renderer in a hidden window.
//
// Counters: fps (whole frames: the game's step, the draw, the copy to the window), render_ms (CPU time
// from the render step's BeginFrame to its EndFrame: the render system's collection and every call of
// the GL backend), backend_ms (the backend's own calls, as GlFrameStats counts them), render_allocs
// (heap allocations inside the render step per frame; the goal is 0), frame_allocs (the whole frame,
// game included), draw calls, meshes and UI quads per frame. DS_BENCH_SCREENSHOT=FILE writes the last
// measured frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/mission/MissionWorld.h"
#include "bench/support/AllocationCounter.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/GameWindow.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/VirtualDisplay.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kWarmupFrames = 600;  // pools cycled, buffers at size, every glyph and mesh uploaded

// Forwards to the GL backend and measures the render step around it.
class MeasuredBackend final : public RenderBackend {
public:
    explicit MeasuredBackend(RenderBackend& inner) : inner_(inner) {}
    void BeginFrame() override {
        start_ = Clock::now();
        allocationsAtStart_ = bench::AllocationCount();
        inner_.BeginFrame();
    }
    void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) override {
        inner_.DrawCamera(pass, items);
    }
    void EndFrame() override {
        inner_.EndFrame();
        milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        allocations += bench::AllocationCount() - allocationsAtStart_;
    }
    double milliseconds = 0;
    std::uint64_t allocations = 0;

private:
    RenderBackend& inner_;
    Clock::time_point start_;
    std::uint64_t allocationsAtStart_ = 0;
};

void BM_RenderMission(benchmark::State& state) {
    static std::unique_ptr<VirtualDisplay> display;
    static std::string displayError;
    const char* own = std::getenv("DS_BENCH_USE_DISPLAY");
    if (!display && !(own && std::string(own) == "1"))
        display = VirtualDisplay::Start(1280, 720, displayError);

    const int wanted = int(state.range(0));
    bench::mission::MissionWorld world;
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    options.feedInput = false;  // the world's scripted input plays
    options.sound = false;
    options.contentRoot = bench::mission::ContentRoot();
    std::string why;
    auto window = GameWindow::Open(world.engine(), options, why);
    if (!window) {
        state.SkipWithError(
            ("no GL window: " + why + (displayError.empty() ? "" : "; " + displayError)).c_str());
        return;
    }
    const int units = world.StartBattle(wanted);
    if (units < 0) {
        state.SkipWithError(world.error().c_str());
        return;
    }
    // Firing with the view held on the battlefield the mission opens on (the mission bench's input
    // turns the view, which would measure empty fields half the time).
    ScriptedInputSource input;
    input.Press("Fire1");
    InputSystem* inputSystem = world.engine().GetSystem<InputSystem>();
    InputSource* worldInput = inputSystem->source();
    inputSystem->SetSource(&input);

    RenderSystem& render = *world.engine().GetSystem<RenderSystem>();
    MeasuredBackend measured(window->renderer());
    render.SetBackend(&measured);
    auto frame = [&] {
        window->PumpEvents();
        world.Step();
        window->Present();
    };
    for (int i = 0; i < kWarmupFrames; ++i) frame();

    measured.milliseconds = 0;
    measured.allocations = 0;
    double backendMs = 0;
    std::uint64_t frameAllocations = 0, meshes = 0, drawCalls = 0, quads = 0;
    for (auto _ : state) {
        const bench::AllocationScope allocations;
        frame();
        frameAllocations += allocations.Count();
        const GlFrameStats& last = window->renderer().lastFrame();
        backendMs += last.cpuMilliseconds;
        meshes += std::uint64_t(last.instances);
        drawCalls += std::uint64_t(last.drawCalls);
        quads += std::uint64_t(last.uiElements);
    }
    render.SetBackend(&window->renderer());
    inputSystem->SetSource(worldInput);
    // DS_BENCH_SCREENSHOT=FILE keeps the last frame, to see what was measured.
    if (const char* shot = std::getenv("DS_BENCH_SCREENSHOT")) window->SaveScreenshotPng(shot);

    const double frames = double(state.iterations());
    state.counters["units"] = units;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["render_ms"] = measured.milliseconds / frames;
    state.counters["backend_ms"] = backendMs / frames;
    state.counters["render_allocs"] = double(measured.allocations) / frames;
    state.counters["frame_allocs"] = double(frameAllocations) / frames;
    state.counters["draw_calls"] = double(drawCalls) / frames;
    state.counters["meshes"] = double(meshes) / frames;
    state.counters["ui_quads"] = double(quads) / frames;
}
BENCHMARK(BM_RenderMission)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
