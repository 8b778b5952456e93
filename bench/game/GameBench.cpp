// The whole game, headless, as dronestrike plays it (the autopilot at the controls, an in-memory
// saved game, the real content):
// - BootToFirstMissionFrame: wall time from an empty process state to the first frame of the first
//   mission (boot, main menu, level selection and the loading screens' 5 s each, on the fixed step);
// - MissionSceneLoad: a fresh engine that loads the mission scene and plays one frame;
// - HeadlessDemo: the demo from boot to the end of its mission budget; counter game_s_per_wall_s is
//   the game time played per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "GameRun.h"
#include "platform/core/Log.h"

namespace {

app::PlayOptions Options() {
    platform::Log::Stderr().minimum(platform::LogLevel::Error);
    const char* source = std::getenv("DS_SOURCE_DIR");
    return app::UnattendedRun(std::string(source ? source : DS_SOURCE_DIR) + "/content");
}

void Check(benchmark::State& state, const app::RunReport& report) {
    if (report.exitCode != 0) state.SkipWithError("the run failed (see the log)");
}

void BootToFirstMissionFrame(benchmark::State& state) {
    app::PlayOptions play = Options();
    play.stopAtMissionStart = true;
    double gameTime = 0;
    for (auto _ : state) {
        const app::RunReport report = app::RunGame(play);
        Check(state, report);
        gameTime = report.gameTime;
    }
    state.counters["game_s"] = gameTime;
}
BENCHMARK(BootToFirstMissionFrame)->Unit(benchmark::kMillisecond);

void MissionSceneLoad(benchmark::State& state) {
    app::PlayOptions play = Options();
    play.sceneIndex = 3;
    play.frames = 1;
    play.framesGiven = true;
    for (auto _ : state) Check(state, app::RunGame(play));
}
BENCHMARK(MissionSceneLoad)->Unit(benchmark::kMillisecond);

void HeadlessDemo(benchmark::State& state) {
    app::PlayOptions play = Options();
    play.missions = static_cast<int>(state.range(0));
    double game = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const app::RunReport report = app::RunGame(play);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += report.gameTime;
        Check(state, report);
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
}
BENCHMARK(HeadlessDemo)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
