/*
 * Checks when coroutines resume, what ends them and how they nest. A routine belongs to a
 * behaviour or an object: StartRoutine runs it up to its first wait, and the engine resumes it in
 * the phase that the wait names. Tests count ticks or record the order of steps, and use
 * activeRoutineCount to see that finished or stopped routines are gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

class RoutineTest : public EngineTest {
protected:
    void SetUp() override { Journal().clear(); }
};

// Never returns, so it ends only when it is stopped or its owner goes. ticks is held by reference
// and must outlive the routine. An interval of 0 gives one tick per frame.
Routine Ticker(int& ticks, float interval) {
    for (;;) {
        co_await WaitForSeconds{interval};
        ++ticks;
    }
}

Routine RealTicker(int& ticks, float interval) {
    for (;;) {
        co_await WaitForSecondsRealtime{interval};
        ++ticks;
    }
}

TEST_F(RoutineTest, ScaledWaitsStopWhileTimeScaleIsZeroRealtimeWaitsDoNot) {
    auto& owner = CreateObject().AddComponent<Quiet>();
    int scaled = 0, real = 0;
    owner.StartRoutine(Ticker(scaled, 0.1f));
    owner.StartRoutine(RealTicker(real, 0.1f));
    StepSeconds(1.0);
    // 1.0 s over 0.1 s gives 10 ticks; a wait can only end on a frame, hence the tolerance of one.
    EXPECT_NEAR(scaled, 10, 1);
    EXPECT_NEAR(real, 10, 1);
    Time::timeScale(0.0f);
    scaled = real = 0;
    StepSeconds(1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 10, 1);
}

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenInItsPhase) {
    auto& r = CreateObject().AddComponent<Recorder>();
    Step();
    Journal().clear();
    auto body = []() -> Routine {
        Journal().push_back("routine.begin");
        co_await NextFrame{};
        Journal().push_back("routine.nextFrame");
        co_await EndOfFrame{};
        Journal().push_back("routine.endOfFrame");
        co_await FixedStep{};
        Journal().push_back("routine.fixed");
    };
    r.StartRoutine(body());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"routine.begin"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.FixedUpdate", "r.Update", "routine.nextFrame", "r.LateUpdate",
                                                   "routine.endOfFrame"}));
    Journal().clear();
    Step();
    // The wait for a fixed step began at the end of the previous frame, so it ends in this frame's
    // fixed phase, right after the FixedUpdate calls.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.FixedUpdate", "routine.fixed", "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleDeactivationAndOwnerDestruction) {
    auto& go = CreateObject();
    auto& owner = go.AddComponent<Quiet>();
    int a = 0, b = 0;
    RoutineHandle ha = owner.StartRoutine(Ticker(a, 0.0f));
    owner.StartRoutine(Ticker(b, 0.0f));
    Step(2);
    EXPECT_EQ(a, 2);
    owner.StopRoutine(ha);
    owner.StopRoutine(ha);  // stopping twice does nothing
    Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    // Disabling the component keeps its routines; deactivating the object ends them.
    owner.enabled(false);
    Step();
    EXPECT_EQ(b, 4);
    owner.enabled(true);
    // Ends the remaining routine for good: activating the object again does not bring it back, so
    // b stays at 4.
    go.SetActive(false);
    go.SetActive(true);
    Step();
    EXPECT_EQ(b, 4);
    EXPECT_EQ(engine().activeRoutineCount(), 0u);

    // Any object can own a routine; it ends when the owner is destroyed.
    auto& other = CreateObject("other");
    int c = 0;
    engine().StartRoutine(other, Ticker(c, 0.0f));
    Step();
    Destroy(other);
    Step(3);
    // One tick comes from the first Step and one from the frame in which the destruction is still
    // pending; the last two frames add none.
    EXPECT_EQ(c, 2);
    EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineTest, ChildRoutinesRunToCompletionAndErrorsAreLogged) {
    auto& owner = CreateObject("owner").AddComponent<Quiet>();
    std::vector<int> order;
    // A coroutine lambda reaches its captures through the lambda object, so child and parent must
    // be locals that outlive the routines made from them.
    auto child = [&](int id) -> Routine {
        order.push_back(id);
        co_await NextFrame{};
        order.push_back(id + 1);
    };
    auto parent = [&]() -> Routine {
        // The parent goes on only after the child has finished, which puts 11 before 99.
        co_await child(10);
        order.push_back(99);
        co_await child(20);
        throw std::runtime_error("routine failed");
    };
    owner.StartRoutine(parent());
    Step(3);
    EXPECT_EQ(order, (std::vector<int>{10, 11, 99, 20, 21}));
    ExpectErrors();
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "routine failed"), 1u);
    EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
    auto& owner = CreateObject().AddComponent<Quiet>();
    RoutineHandle self;
    int after = 0;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        // self is assigned once StartRoutine returns, so the wait above is needed for the handle
        // to be valid here. The body still runs on to its next wait but is never resumed from it.
        owner.StopRoutine(self);
        co_await NextFrame{};
        ++after;
    };
    self = owner.StartRoutine(body());
    Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

}  // namespace
}  // namespace platform::testing
