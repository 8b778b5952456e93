// The long fault-injection soak of the ads SDK (the test suite runs a reduced one): thousands of ad
// cycles under every failure mode at once, per seed. It fails (SkipWithError) on any broken rule and
// reports the cycles, rewards, early closes, failures, retries and dropped callbacks it saw. Also the
// cost and the allocations of an idle frame of the ads system (the per-frame handshake with the SDK
// thread), and of the audio mixer.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "tests/platform/ads/AdsSoak.h"

namespace {

void BM_AdsSoak(benchmark::State& state) {
    const auto seed = std::uint64_t(state.range(0));
    adstest::SoakResult r;
    for (auto _ : state) {
        platform::ManualClock clock;
        platform::Engine engine(&clock);
        engine.AddSystem<platform::ads::AdsSystem>(adstest::SoakSimulation(seed));
        adstest::AdsSoak soak(engine, clock);
        r = soak.Run(5000, 5'000'000);
        if (!r.violations.empty()) {
            state.SkipWithError(r.violations.front().c_str());
            return;
        }
        if (r.closedCycles < 5000) {
            state.SkipWithError("the soak ran out of frames before 5000 cycles");
            return;
        }
    }
    state.counters["cycles"] = r.closedCycles;
    state.counters["frames"] = r.frames;
    state.counters["rewards"] = r.rewards;
    state.counters["closedEarly"] = r.closedWithoutReward;
    state.counters["loadFailures"] = r.loadFailures;
    state.counters["showFailures"] = r.showFailures;
    state.counters["retries"] = r.retries;
    state.counters["revived"] = r.revived;
    state.counters["droppedDestroyed"] = double(r.stats.droppedDestroyed);
    state.counters["droppedRepeated"] = double(r.stats.droppedRepeated);
}
BENCHMARK(BM_AdsSoak)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AdsIdleFrame(benchmark::State& state) {
    platform::ManualClock clock;
    platform::Engine engine(&clock);
    engine.AddSystem<platform::ads::AdsSystem>();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    state.counters["allocs/frame"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_AdsIdleFrame);

void BM_Mix16Voices(benchmark::State& state) {
    std::vector<float> clip(22050, 0.1f);
    std::vector<platform::MixVoice> voices(16);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        auto& v = voices[i];
        v.samples = clip.data();
        v.frames = std::int64_t(clip.size());
        v.frequency = 22050;
        v.pitch = 0.5f + 0.1f * float(i);
        v.loop = true;
        v.active = true;
    }
    std::vector<float> out(1024 * 2);
    platform::MixParams params;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        platform::Mix(voices, out, params);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = double(allocations.Count());
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix16Voices);

}  // namespace

BENCHMARK_MAIN();
