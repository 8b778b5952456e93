// The long fault-injection soak of the ad layer (the test suite runs a reduced one): ten thousand ad
// cycles per seed under every failure mode of the simulated SDK at once. It fails (SkipWithError) on
// any broken rule and reports the cycles, rewards, early closes, failures, retries and dropped
// callbacks it saw. Also the cost and allocations of a frame with the ad layer idle (ads loaded, a
// banner screen open): the layer does no per-frame work of its own.
#include <benchmark/benchmark.h>

#include "VelmorAds/AdManager.h"
#include "VelmorAds/BannerAd.h"
#include "bench/support/AllocationCounter.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Log.h"
#include "tests/VelmorAds/AdLayerSoak.h"

namespace {

void BM_AdLayerSoak(benchmark::State& state) {
    velmortest::SoakOptions options;
    options.seed = std::uint64_t(state.range(0));
    options.cycles = 10000;
    options.maxFrames = 5'000'000;
    options.simulation = velmortest::AllFaults(options.seed);
    velmortest::SoakResult r;
    for (auto _ : state) {
        r = velmortest::RunAdLayerSoak(options);
        if (!r.violations.empty()) {
            state.SkipWithError(r.violations.front().c_str());
            return;
        }
        if (r.cycles < options.cycles) {
            state.SkipWithError("the soak ran out of frames before its cycles");
            return;
        }
    }
    state.counters["cycles"] = r.cycles;
    state.counters["frames"] = r.frames;
    state.counters["rewardShows"] = r.rewardShows;
    state.counters["rewards"] = r.rewardsGranted;
    state.counters["closedEarly"] = r.closedWithoutReward;
    state.counters["loadFailures"] = r.loadFailures;
    state.counters["showFailures"] = r.showFailures;
    state.counters["retries"] = r.retries;
    state.counters["maxRetriesInARow"] = r.maxRetriesInARow;
    state.counters["destroyedScreens"] = r.destroyedScreens;
    state.counters["destroyedObjects"] = r.destroyedObjects;
    state.counters["droppedDestroyed"] = double(r.stats.droppedDestroyed);
    state.counters["droppedRepeated"] = double(r.stats.droppedRepeated);
}
BENCHMARK(BM_AdLayerSoak)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AdLayerIdleFrame(benchmark::State& state) {
    platform::Log::Stderr().minimum(platform::LogLevel::Warning);
    platform::ManualClock clock;
    platform::Engine engine(&clock);
    engine.AddSystem<platform::ads::AdsSystem>();
    platform::GameObject& ads = engine.CreateGameObject("Ads");
    ads.SetActive(false);
    auto& manager = ads.AddComponent<VelmorAds::AdManager>();
    manager.Android_arrayOfBannerID = {{"top", "top", platform::ads::AdPosition::Top, false}};
    manager.Android_arrayOfInterstitialID = {"inter"};
    manager.Android_arrayOfRewardedVideoID = {"video"};
    ads.SetActive(true);
    engine.CreateGameObject("Menu").AddComponent<VelmorAds::BannerAd>();
    for (int i = 0; i < 120; ++i) {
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
BENCHMARK(BM_AdLayerIdleFrame);

}  // namespace

BENCHMARK_MAIN();
