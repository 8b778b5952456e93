// The UI layout pass and event system on a HUD-sized tree: 200 indicator pointers moved in screen
// pixels every frame (some off-screen, clamped by their owner as the game does), 200 health bars whose
// fill changes every frame and 50 number labels counting up, on a canvas scaled from a reference
// resolution. Each iteration is one frame of the UI's work: the layout pass and the pointer (pressed,
// dragged across the HUD and released in turn) through the event system, the game's writes, and the
// layout pass before drawing.
// Reports time per frame and heap allocations per frame (the goal is 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

struct Hud {
    Hud() {
        Log::Stderr().minimum(LogLevel::Error);
        engine = std::make_unique<Engine>(&clock);
        Screen::SetSize(1920, 1080);
        ui = &UiSystem::Install(*engine);
        GameObject& root = engine->CreateGameObject("HUD");
        root.AddComponent<RectTransform>();
        auto& canvas = root.AddComponent<Canvas>();
        canvas.uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas.referenceResolution({1280, 720});
        canvas.matchWidthOrHeight(0.5f);
        for (int i = 0; i < 200; ++i) {
            RectTransform& p = Rect(root, {0, 0}, {0, 0}, {32, 32});
            p.gameObject().AddComponent<Image>().raycastTarget(false);
            pointers.push_back(&p);
        }
        for (int i = 0; i < 200; ++i) {
            RectTransform& back =
                Rect(root, {0, 0}, {float(40 + (i % 20) * 60), float(40 + (i / 20) * 60)}, {50, 8});
            back.gameObject().AddComponent<Image>();
            RectTransform& fill = Rect(back.gameObject(), {0, 0}, {0, 0}, {0, 0});
            fill.anchorMax({1, 1});
            auto& image = fill.gameObject().AddComponent<Image>();
            image.fillMethod(FillMethod::Horizontal);
            bars.push_back(&image);
        }
        for (int i = 0; i < 50; ++i) {
            RectTransform& r = Rect(root, {1, 1}, {-100.0f, -30.0f - i * 12.0f}, {120, 12});
            labels.push_back(&r.gameObject().AddComponent<Text>());
            r.gameObject().AddComponent<Button>();
        }
        for (int i = 0; i < 3; ++i) Frame();
    }

    RectTransform& Rect(GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject& g = engine->CreateGameObject("Element", &parent.transform());
        auto& r = g.AddComponent<RectTransform>();
        r.anchorMin(anchor);
        r.anchorMax(anchor);
        r.sizeDelta(size);
        r.anchoredPosition(position);
        return r;
    }

    // One frame as the engine runs it: the input step's layout and events, the game's writes in
    // Update, the render step's layout.
    void Frame() {
        ++frame;
        const float w = float(Screen::width()), h = float(Screen::height()), margin = 100;
        ui->Layout();
        // Press, drag across the labels for a few frames, release.
        int phase = int(frame % 8);
        Vector2 at{w - 150.0f + float(phase) * 5.0f, h - 60.0f - float(phase) * 20.0f};
        ui->ProcessPointer(at, phase == 0, phase < 7, phase == 7);
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            // Units circling around the screen centre; those outside are held at the margin.
            float a = float(frame) * 0.01f + float(i) * 0.13f;
            float x = w * 0.5f + std::cos(a) * w * 0.7f, y = h * 0.5f + std::sin(a * 1.3f) * h * 0.7f;
            x = std::fmin(std::fmax(x, margin), w - margin);
            y = std::fmin(std::fmax(y, margin), h - margin);
            pointers[i]->transform().position({x, y, 0});
        }
        for (std::size_t i = 0; i < bars.size(); ++i)
            bars[i]->fillAmount(0.5f + 0.5f * std::sin(float(frame) * 0.05f + float(i)));
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetNumber(std::int32_t(frame / 4 + i));
        ui->Layout();
    }

    ManualClock clock;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    std::vector<RectTransform*> pointers;
    std::vector<Image*> bars;
    std::vector<Text*> labels;
    std::uint64_t frame = 0;
};

void BM_HudFrame(benchmark::State& state) {
    Hud hud;
    std::uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        auto start = std::chrono::steady_clock::now();
        hud.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
    }
    const double frames = double(state.iterations());
    state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["elements"] = double(hud.pointers.size() + 2 * hud.bars.size() + hud.labels.size());
}

BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
