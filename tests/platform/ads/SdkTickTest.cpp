// The SDK thread's clock: an answer reaches the first tick whose time has reached its due time, and
// no earlier one, whether the ticks before it went through the thread or found nothing to wait for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/internal/SimulatedSdk.h"

namespace {

using namespace platform::ads;
using namespace platform::ads::detail;

SdkCommand Load(double at, std::uint32_t index) {
    SdkCommand c;
    c.kind = CommandKind::Load;
    c.at = at;
    c.key = {index, 1};
    c.format = AdFormat::Interstitial;
    c.serial = 1;
    c.adUnitId = "unit";
    return c;
}

AdsSimulation Fixed(double latency) {
    AdsSimulation s;
    s.minLatency = s.maxLatency = latency;
    return s;
}

TEST(SdkTickTest, AnAnswerReachesTheFirstTickAtItsDueTime) {
    SimulatedSdk sdk(Fixed(0.25));
    std::vector<SdkEvent> events;
    sdk.Tick(0.0, events);
    EXPECT_TRUE(events.empty());
    sdk.Send(Load(0.0, 1));
    for (double t : {0.0, 0.1, 0.2, 0.2499}) {
        sdk.Tick(t, events);
        EXPECT_TRUE(events.empty()) << "at " << t;
    }
    sdk.Tick(0.25, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Loaded);
    sdk.Tick(100.0, events);
    EXPECT_TRUE(events.empty());
}

TEST(SdkTickTest, ACommandSentJustBeforeATickIsAnsweredByItWhenDue) {
    // Immediate answers: the tick right after each send must wait for the thread to take it.
    SimulatedSdk sdk(Fixed(0.0));
    std::vector<SdkEvent> events;
    for (std::uint32_t i = 1; i <= 200; ++i) {
        const double now = 0.01 * i;
        sdk.Send(Load(now, i));
        sdk.Tick(now, events);
        ASSERT_EQ(events.size(), 1u) << "load " << i;
        EXPECT_EQ(events[0].key.index, i);
        sdk.Tick(now + 0.001, events);
        EXPECT_TRUE(events.empty()) << "load " << i;
    }
}

TEST(SdkTickTest, HeldBackAndDuplicatedAnswersKeepTheirTimesAcrossQuietTicks) {
    AdsSimulation sim = Fixed(0.1);
    sim.lateCallbackRate = 1.0;
    sim.lateCallbackDelay = 2.0;
    sim.duplicateCallbackRate = 1.0;
    sim.duplicateDelay = 0.5;
    SimulatedSdk sdk(sim);
    std::vector<SdkEvent> events;
    sdk.Send(Load(0.0, 1));
    std::vector<int> frames;  // the tick (every 10 ms) each answer arrived on
    for (int frame = 0; frame <= 400; ++frame) {
        sdk.Tick(0.01 * frame, events);
        for (std::size_t i = 0; i < events.size(); ++i) frames.push_back(frame);
    }
    // Due at 0.1 + 2.0, and its copy 0.5 later: the first ticks at or past those times.
    EXPECT_EQ(frames, (std::vector<int>{210, 260}));
}

}  // namespace
