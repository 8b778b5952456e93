// A reduced fault-injection soak (the long one is bench/ads): hundreds of ad cycles under every
// failure mode with no broken rule.
#include <gtest/gtest.h>

#include "AdsSoak.h"

namespace adstest {
namespace {

TEST(AdsSoakTest, HundredsOfCyclesUnderEveryFaultBreakNoRule) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        platform::ManualClock clock;
        platform::Engine engine(&clock);
        engine.AddSystem<platform::ads::AdsSystem>(SoakSimulation(seed));
        AdsSoak soak(engine, clock);
        const SoakResult r = soak.Run(300, 200000);
        EXPECT_TRUE(r.violations.empty()) << "seed " << seed << ": " << r.violations.front();
        EXPECT_GE(r.closedCycles, 300) << "seed " << seed;
        // Every fault was exercised.
        EXPECT_GT(r.rewards, 0);
        EXPECT_GT(r.closedWithoutReward, 0);
        EXPECT_GT(r.loadFailures, 0);
        EXPECT_GT(r.showFailures, 0);
        EXPECT_GT(r.retries, 0);
        EXPECT_GT(r.stats.droppedDestroyed, 0u);
        EXPECT_GT(r.stats.droppedRepeated, 0u);
    }
}

}  // namespace
}  // namespace adstest
