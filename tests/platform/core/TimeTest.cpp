/*
 * Checks how frame time turns into fixed steps under the frame cap and the time scale.
 * FixedCounter counts the steps and keeps the delta it saw inside them.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

class TimeTest : public EngineTest {};

struct FixedCounter : Behaviour {
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        seenDelta = Time::deltaTime();
    }
};

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndTheFrameCap) {
    auto& c = CreateObject().AddComponent<FixedCounter>();
    StepFrame(0.1);
    // 0.1 s holds five steps of 0.02 s. Time::deltaTime() gives the step length inside FixedUpdate
    // and the frame length outside it.
    EXPECT_EQ(c.fixed, 5);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // A 5-second stall is capped to the maximum frame time.
    StepFrame(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // 1/3 s divided by 0.02 s is 16.67, so 16 whole steps run.
    EXPECT_EQ(c.fixed, 5 + 16);
    Time::timeScale(0.5f);
    StepFrame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // A negative scale is clamped to 0, which stops fixed steps while frames still count.
    Time::timeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    int before = c.fixed;
    StepFrame(1.0);
    EXPECT_EQ(c.fixed, before);
    EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
}  // namespace platform::testing
