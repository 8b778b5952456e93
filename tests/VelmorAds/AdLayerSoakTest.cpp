// The ad layer under the simulated SDK's failure modes, one at a time and all at once, over thousands
// of ad cycles (a longer run: bench/velmor_ads).
#include <gtest/gtest.h>

#include "AdLayerSoak.h"

namespace velmortest {
namespace {

// One failure to inject: apply changes only its own fields on top of the Clean settings, and name
// labels the assertion messages. The lambdas in kModes capture nothing, so they convert to this
// plain function pointer.
struct Mode {
    const char* name;
    void (*apply)(platform::ads::AdsSimulation&);
};

// Fixes the seed and timings and leaves every failure rate at the struct's default, so a mode
// applied on top is the only rate this test file changes.
platform::ads::AdsSimulation Clean(std::uint64_t seed) {
    platform::ads::AdsSimulation s;
    s.seed = seed;
    s.minLatency = 0.05;
    s.maxLatency = 0.6;
    s.videoDuration = 2.0;
    s.interstitialViewTime = 1.0;
    return s;
}

const Mode kModes[] = {
    {"no fill", [](platform::ads::AdsSimulation& s) { s.fillRate = 0.3; }},
    {"network errors", [](platform::ads::AdsSimulation& s) { s.networkErrorRate = 0.6; }},
    {"failures to show", [](platform::ads::AdsSimulation& s) { s.showFailureRate = 0.6; }},
    {"videos closed early", [](platform::ads::AdsSimulation& s) { s.closeEarlyRate = 0.7; }},
    {"late callbacks", [](platform::ads::AdsSimulation& s) { s.lateCallbackRate = 0.5; }},
    {"callbacks after destroy", [](platform::ads::AdsSimulation& s) { s.callbackAfterDestroyRate = 1.0; }},
    {"duplicated callbacks",
     [](platform::ads::AdsSimulation& s) {
         s.duplicateCallbackRate = 1.0;
         s.duplicateDelay = 0.3;
     }},
    {"banner taps", [](platform::ads::AdsSimulation& s) { s.bannerClickRate = 1.0; }},
};

// The checks both soak tests share. They use EXPECT, so one broken check does not hide the others
// or stop the remaining modes or seeds.
void ExpectSound(const SoakResult& r, const std::string& what) {
    EXPECT_TRUE(r.violations.empty())
        << what << ": " << r.violations.size()
        << " broken rules, first: " << (r.violations.empty() ? "" : r.violations.front());
    // An upper bound, not equality: the layer may grant fewer rewards than the SDK reported but
    // never more.
    EXPECT_LE(r.rewardsGranted, r.sdkRewards) << what;
    EXPECT_LE(r.maxRetriesInARow, 6) << what;
}

TEST(AdLayerSoak, EachFailureModeAloneBreaksNoRule) {
    for (const Mode& mode : kModes) {
        SoakOptions o;
        o.seed = 7;
        o.cycles = 300;
        o.maxFrames = 40000;
        // Settings are rebuilt for each mode, so no fault carries over to the next one, and every
        // mode runs on seed 7.
        o.simulation = Clean(o.seed);
        mode.apply(o.simulation);
        const SoakResult r = RunAdLayerSoak(o);
        ExpectSound(r, mode.name);
        // The run asks for 300 cycles under a cap of 40000 frames, and 100 completed cycles are
        // enough to pass.
        EXPECT_GE(r.cycles, 100) << mode.name << " ran too few ad cycles to mean anything";
    }
}

TEST(AdLayerSoak, AllFailureModesAtOnceOverThousandsOfCyclesBreakNoRule) {
    for (std::uint64_t seed : {11u, 12u}) {
        SoakOptions o;
        o.seed = seed;
        o.cycles = 1500;
        o.simulation = AllFaults(seed);
        const SoakResult r = RunAdLayerSoak(o);
        const std::string what = "seed " + std::to_string(seed);
        ExpectSound(r, what);
        // Unlike the single-mode test, the full requested number of cycles must be completed here.
        EXPECT_GE(r.cycles, 1500) << what;
        // The run reached the paths it is meant to test.
        EXPECT_GT(r.rewardsGranted, 0) << what;
        EXPECT_GT(r.closedWithoutReward, 0) << what;
        EXPECT_GT(r.showFailures, 0) << what;
        EXPECT_GT(r.retries, 0) << what;
        EXPECT_GT(r.destroyedScreens, 0) << what;
        EXPECT_GT(r.destroyedObjects, 0) << what;
        EXPECT_GT(r.stats.droppedDestroyed, 0u) << what;
        EXPECT_GT(r.stats.droppedRepeated, 0u) << what;
    }
}

}  // namespace
}  // namespace velmortest
