// TimedEvent: start, pause, resume and stop, scaled and real time, and finishing once.
#include <gtest/gtest.h>

#include "Game/Events/TimedEvent.h"
#include "TimedEventsTestSupport.h"

namespace gametest {
namespace {

using Game::Events::TimedEvent;

class TimedEventTest : public TimedEventsTest {
protected:
    TimedEvent& MakeTimer(float target, bool playOnAwake = false, bool unscaled = false) {
        return Spawn<TimedEvent>("timer", [&](TimedEvent& t) {
            t.targetTime = target;
            t.playOnAwake = playOnAwake;
            t.useUnscaledTime = unscaled;
            Hear(t.onTimerStart, "start");
            Hear(t.onTimerFinished, "finished");
        });
    }
};

TEST_F(TimedEventTest, FinishesOnceOnTheUpdateThatReachesTheTarget) {
    // The 0.5 s frames used below exceed the default cap of 1/3 s. Without this they would be cut
    // short and the update counts would be wrong.
    AllowFramesOf(1.0f);
    TimedEvent& timer = MakeTimer(2.0f);
    timer.StartTimer();
    timer.StartTimer();  // ignored while playing: no restart, no second start event
    EXPECT_EQ(Take(), Strings{"start"});
    // Three updates of 0.5 s give 1.5 s, still short of the 2 s target.
    for (int update = 1; update <= 3; ++update) {
        StepFrame(0.5);
        EXPECT_TRUE(timer.isTimerPlaying()) << "update " << update;
    }
    EXPECT_FLOAT_EQ(timer.currentTime(), 1.5f);
    EXPECT_TRUE(Take().empty());
    // The fourth update brings the time to exactly 2.0, and reaching the target is enough to
    // finish.
    StepFrame(0.5);
    EXPECT_EQ(Take(), Strings{"finished"});
    EXPECT_FALSE(timer.isTimerPlaying());
    StepFrame(0.5);
    StepFrame(0.5);
    EXPECT_TRUE(Take().empty()) << "the timer runs once";
    // Two more frames have passed, yet the time stays where the timer finished.
    EXPECT_FLOAT_EQ(timer.currentTime(), 2.0f);
}

TEST_F(TimedEventTest, PlayOnAwakeStartsWhenEnabledButReenablingAPlayingTimerChangesNothing) {
    TimedEvent& timer = MakeTimer(1.0f, /*playOnAwake=*/true);
    EXPECT_EQ(Take(), Strings{"start"});
    // Ten default frames add 0.2 s, or 0.02 s each. Had the next ten counted while disabled, the
    // time would read 0.4.
    Step(10);
    timer.enabled(false);
    Step(10);  // disabled: frozen
    EXPECT_NEAR(timer.currentTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(timer.isTimerPlaying());
    timer.enabled(true);
    EXPECT_TRUE(Take().empty()) << "already playing: not restarted";
    EXPECT_NEAR(timer.currentTime(), 0.2f, 1e-5f);
}

TEST_F(TimedEventTest, PauseStopResumeContinuesFromThePausedTime) {
    TimedEvent& timer = MakeTimer(1.0f);
    timer.StartTimer();
    Step(10);
    timer.Pause();
    // If the pause didn't hold, these five frames would bring the time to 0.3.
    Step(5);
    EXPECT_NEAR(timer.currentTime(), 0.2f, 1e-5f);
    timer.Stop();  // a paused timer is not affected
    EXPECT_NEAR(timer.currentTime(), 0.2f, 1e-5f);
    timer.Resume();
    EXPECT_EQ(Take(), Strings{"start"}) << "Resume raises no start";
    // Counting goes on from 0.2, so ten more frames give 0.4. A restart from zero would give 0.2
    // again.
    Step(10);
    EXPECT_NEAR(timer.currentTime(), 0.4f, 1e-5f);

    timer.Stop();  // a playing timer goes back to 0 and stops
    EXPECT_FALSE(timer.isTimerPlaying());
    EXPECT_EQ(timer.currentTime(), 0.0f);
    // A hundred frames last 2 s, twice the target, so a timer that was still running would have
    // logged "finished".
    Step(100);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TimedEventTest, ResumeAfterFinishingFinishesAgainAndStartRestartsFromZero) {
    // At 0.25 s a frame, the 0.5 s target takes exactly two steps.
    frameTime(0.25);
    TimedEvent& timer = MakeTimer(0.5f);
    timer.StartTimer();
    Step(2);
    EXPECT_EQ(Take(), (Strings{"start", "finished"}));
    // Resume keeps the time already reached, so a single step finishes again. From zero, one step
    // would only reach 0.25.
    timer.Resume();
    Step();
    EXPECT_EQ(Take(), Strings{"finished"});
    timer.StartTimer();
    EXPECT_EQ(timer.currentTime(), 0.0f);
    // The restarted timer is at 0.25 after this step, so only "start" is in the log; the second
    // step finishes it.
    Step();
    EXPECT_EQ(Take(), Strings{"start"});
    Step();
    EXPECT_EQ(Take(), Strings{"finished"});
}

TEST_F(TimedEventTest, ATargetOfZeroOrLessFinishesOnTheFirstFrame) {
    // The timer of the first pass is still in the scene during the second, but it has finished and
    // adds nothing to the shared log.
    for (float target : {0.0f, -1.0f}) {
        TimedEvent& timer = MakeTimer(target);
        timer.StartTimer();
        EXPECT_EQ(Take(), Strings{"start"}) << target;
        // Even with the target already met, "finished" waits for an update and is not raised
        // inside StartTimer.
        Step();
        EXPECT_EQ(Take(), Strings{"finished"}) << target;
    }
}

TEST_F(TimedEventTest, AtTimeScaleZeroOnlyTheUnscaledTimerFinishes) {
    platform::Time::timeScale(0.0f);
    TimedEvent& scaled = MakeTimer(0.5f, true);
    TimedEvent& unscaled = MakeTimer(0.5f, true, /*unscaled=*/true);
    // Drops the two "start" entries that both timers logged when they were spawned.
    Take();
    StepSeconds(1.0);
    // Both timers log the same label, so the checks below tell which one finished: the unscaled
    // timer has stopped and the scaled one is still playing at 0.
    EXPECT_EQ(Take(), Strings{"finished"});
    EXPECT_FALSE(unscaled.isTimerPlaying());
    EXPECT_TRUE(scaled.isTimerPlaying());
    EXPECT_EQ(scaled.currentTime(), 0.0f);
}

TEST_F(TimedEventTest, AListenerOfTheStartMayStopTheTimer) {
    TimedEvent& timer = MakeTimer(0.1f);
    // Runs while StartTimer is still raising its start event, so the stop has to survive the rest
    // of that call. The ten frames below last 0.2 s, past the 0.1 s target, and would show a timer
    // left running.
    timer.onTimerStart.AddListener([&] { timer.Stop(); });
    timer.StartTimer();
    Step(10);
    EXPECT_EQ(Take(), Strings{"start"});
    EXPECT_FALSE(timer.isTimerPlaying());
}

}  // namespace
}  // namespace gametest
