// The game's HUD widgets on the UI module, one engine frame per iteration: 200 target indicators
// following units that circle the camera (many off-screen or behind it, so clamped to the margins),
// 200 health bars (an ImageFiller fed by its unit's Health, which changes every frame) and 50 number
// labels written through TextSetter every frame (25 counters, 25 float timers), on a canvas scaled
// from a reference resolution. A scripted pointer presses, drags across buttons and releases in turn,
// so the event system runs too. The frame is the engine's: input step (layout, events), Update
// (indicators, fillers), render step (layout).
// Reports time per frame and heap allocations per steady-state frame (the goal: <= 0.2 ms, 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Combat/Health.h"
#include "Game/GameTypes.h"
#include "Game/UI/ImageFiller.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/UI/TextSetter.h"
#include "bench/support/AllocationCounter.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

class CyclingPointer : public InputSource {
public:
    void Fill(InputFrame& frame) override {
        const int phase = int(tick++ % 8);
        frame.pointer.position = {1920.0f - 150.0f + float(phase) * 5.0f,
                                  1080.0f - 60.0f - float(phase) * 20.0f};
        frame.pointer.key.held = phase < 7;
    }
    std::uint64_t tick = 0;
};

struct Hud {
    Hud() {
        Log::Stderr().minimum(LogLevel::Error);
        Game::RegisterAllTypes(TypeRegistry::Global());
        engine = std::make_unique<Engine>(&clock);
        Screen::SetSize(1920, 1080);
        ui = &UiSystem::Install(*engine);
        InputSystem::Install(*engine).SetSource(&pointer);

        GameObject& cameraObject = engine->CreateGameObject("Main Camera");
        cameraObject.tag("MainCamera");
        cameraObject.AddComponent<Camera>();

        GameObject& root = engine->CreateGameObject("HUD");
        root.AddComponent<RectTransform>();
        auto& canvas = root.AddComponent<Canvas>();
        canvas.uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas.referenceResolution({1280, 720});
        canvas.matchWidthOrHeight(0.5f);

        for (int i = 0; i < 200; ++i) {
            GameObject& unit = engine->CreateGameObject("Unit");
            units.push_back(&unit.transform());

            // The pointer is the indicator's own object, as in the pooled indicator templates.
            RectTransform& arrow = Rect(root, {0.5f, 0.5f}, {0, 0}, {32, 32});
            arrow.gameObject().AddComponent<Image>().raycastTarget(false);
            auto& indicator = arrow.gameObject().AddComponent<Game::UI::IndicatorUI>();
            indicator.SetTarget(&unit.transform());

            unit.SetActive(false);
            auto& health = unit.AddComponent<Game::Combat::Health>();
            health.m_maxHealth = 100.0f;
            unit.SetActive(true);
            healths.push_back(&health);

            RectTransform& back =
                Rect(root, {0, 0}, {float(40 + (i % 20) * 60), float(40 + (i / 20) * 60)}, {50, 8});
            back.gameObject().AddComponent<Image>();
            RectTransform& fill = Rect(back.gameObject(), {0, 0}, {0, 0}, {0, 0});
            fill.anchorMax({1, 1});
            auto& image = fill.gameObject().AddComponent<Image>();
            image.fillMethod(FillMethod::Horizontal);
            auto& filler = fill.gameObject().AddComponent<Game::UI::ImageFiller>();
            filler.m_fillSpeed = 20.0f;
            health.onHealthChanged.AddListener(
                [&filler, &health](float) { filler.Fill(health.currentHealthInPercentage()); });
        }
        for (int i = 0; i < 50; ++i) {
            RectTransform& r = Rect(root, {1, 1}, {-100.0f, -30.0f - float(i) * 12.0f}, {120, 12});
            r.gameObject().AddComponent<Text>();
            r.gameObject().AddComponent<Button>();
            auto& setter = r.gameObject().AddComponent<Game::UI::TextSetter>();
            setter.prefix = Game::OptionalString(std::string(i < 25 ? "Kills: " : "Time: "));
            setter.suffix = Game::OptionalString(i < 25 ? false : true, std::string(" s"));
            labels.push_back(&setter);
        }
        for (int i = 0; i < 10; ++i) Frame();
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

    void Frame() {
        ++frame;
        const float f = float(frame);
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Units circling the camera at a distance: a part of each orbit is behind it.
            const float a = f * 0.01f + float(i) * 0.131f;
            const float r = 20.0f + float(i % 7) * 5.0f;
            units[i]->position({std::cos(a) * r, std::sin(a * 1.7f) * r * 0.4f, std::sin(a) * r});
        }
        for (std::size_t i = 0; i < healths.size(); ++i) {
            // Hurt and healed in turn, so the value changes every frame and never reaches 0.
            healths[i]->Damage((frame + i) % 2 == 0 ? 3.0f : -3.0f);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i < 25)
                labels[i]->SetText(std::int32_t(frame + i));
            else
                labels[i]->SetText(f * 0.02f + float(i));
        }
        clock.Advance(1.0 / 60.0);
        engine->Step();
    }

    ManualClock clock;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    CyclingPointer pointer;
    std::vector<Transform*> units;
    std::vector<Game::Combat::Health*> healths;
    std::vector<Game::UI::TextSetter*> labels;
    std::uint64_t frame = 0;
};

void BM_GameHudFrame(benchmark::State& state) {
    Hud hud;
    std::uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        hud.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
    }
    const double frames = double(state.iterations());
    state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
}

BENCHMARK(BM_GameHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
