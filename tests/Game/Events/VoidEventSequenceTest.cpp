// VoidEventSequence: one step per frame, delays counted from the previous step, looping, and steps
// that are not there.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Game/Events/VoidEventSequence.h"
#include "TimedEventsTestSupport.h"

namespace gametest {
namespace {

using Game::Events::VoidEventSequence;
using Game::Events::VoidSequenceEvent;

// The names built from the step positions let a test compare what was raised, and in which order,
// as a plain list of strings.
class VoidEventSequenceTest : public TimedEventsTest {
protected:
    // Steps named "s0", "s1", ... with the given delays.
    VoidEventSequence& MakeSequence(std::initializer_list<float> delays, bool looping = false,
                                    bool playOnAwake = true) {
        return Spawn<VoidEventSequence>("sequence", [&](VoidEventSequence& s) {
            s.playOnAwake = playOnAwake;
            s.isLooping = looping;
            for (float delay : delays) {
                VoidSequenceEvent& step = s.sequenceEvents.emplace_back();
                step.name = "s" + std::to_string(s.sequenceEvents.size() - 1);
                step.delay = delay;
            }
            // Subscribing waits for a second pass, when the list has its final size, so that no
            // later emplace_back can relocate an event that is already hooked up.
            for (VoidSequenceEvent& step : s.sequenceEvents) Hear(step.onEventRaied, step.name);
        });
    }
};

TEST_F(VoidEventSequenceTest, ZeroDelaysRunOneStepPerFrameAndALoopStartsOver) {
    for (bool looping : {false, true}) {
        VoidEventSequence& sequence = MakeSequence({0, 0, 0}, looping);
        for (const char* expected : {"s0", "s1", "s2"}) {
            Step();
            EXPECT_EQ(Take(), Strings{expected}) << "looping " << looping;
        }
        // The index returns to 0 after the last step in both modes; whether the sequence goes on
        // playing is the difference that looping makes.
        EXPECT_EQ(sequence.currentSequenceEventIndex(), 0);
        EXPECT_EQ(sequence.isPlaying(), looping);
        Step();
        EXPECT_EQ(Take(), looping ? Strings{"s0"} : Strings{}) << "looping " << looping;
        // Quiets this round's sequence, so that it adds nothing to what the next round hears.
        sequence.gameObject().SetActive(false);
    }
}

TEST_F(VoidEventSequenceTest, ADelayCountsFromTheFrameOfThePreviousStepDroppingTheOvershoot) {
    AllowFramesOf(1.0f);
    VoidEventSequence& sequence = MakeSequence({1, 1});
    // The delay is 1 s: 0.7 is too short, and the next frame brings the total to 1.4 and raises
    // s0.
    StepFrame(0.7);
    EXPECT_TRUE(Take().empty());
    StepFrame(0.7);
    EXPECT_EQ(Take(), Strings{"s0"});
    EXPECT_EQ(sequence.timeSinceLastSequenceEventExecuted(), 0.0f);
    StepFrame(0.7);  // 0.7 since s0: the 0.4 beyond its delay was dropped
    // Carrying the overshoot over would give 0.4 + 0.7 = 1.1 and raise s1 here, one frame too
    // early.
    EXPECT_TRUE(Take().empty());
    StepFrame(0.7);
    EXPECT_EQ(Take(), Strings{"s1"});
}

TEST_F(VoidEventSequenceTest, StopAndPlayKeepTheIndexAndTheElapsedTime) {
    frameTime(0.25);
    VoidEventSequence& sequence = MakeSequence({0, 1});
    Step(3);  // s0, then 0.5 s towards s1
    EXPECT_EQ(Take(), Strings{"s0"});
    sequence.Stop();
    // Ten frames while stopped add nothing to the 0.5 s already counted.
    Step(10);
    EXPECT_FLOAT_EQ(sequence.timeSinceLastSequenceEventExecuted(), 0.5f);
    sequence.enabled(false);
    sequence.enabled(true);  // playOnAwake plays on from where it was
    // Two more frames bring 0.5 s to the full 1 s of s1; a timer restarted by enabling would have
    // reached just 0.5 s.
    Step(2);
    EXPECT_EQ(Take(), Strings{"s1"});
    EXPECT_FALSE(sequence.isPlaying());

    // The finished sequence has gone back to index 0, so s1 has to be chosen again. It then takes
    // its whole delay, four frames of 0.25 s, because raising s1 cleared the elapsed time.
    sequence.SetCurrentSequenceEventIndex(1);
    sequence.Play();
    Step(4);
    EXPECT_EQ(Take(), Strings{"s1"});
}

TEST_F(VoidEventSequenceTest, AtTimeScaleZeroTheSequenceDoesNotAdvance) {
    platform::Time::timeScale(0.0f);
    VoidEventSequence& sequence = MakeSequence({0.1f});
    // Frames still pass at scale zero but contribute no time, so even a delay of 0.1 s is not
    // reached after fifty of them.
    Step(50);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(sequence.timeSinceLastSequenceEventExecuted(), 0.0f);
    platform::Time::timeScale(1.0f);
    Step(6);
    EXPECT_EQ(Take(), Strings{"s0"});
}

TEST_F(VoidEventSequenceTest, WithoutAStepAtTheIndexNothingIsRaised) {
    VoidEventSequence& empty = MakeSequence({});
    Step(3);
    // Having no steps does not count as finishing: the sequence stays in the playing state and
    // waits.
    EXPECT_TRUE(empty.isPlaying());

    VoidEventSequence& sequence = MakeSequence({0, 0});
    // With two steps, 2 is just past the end, -1 lies before the start and 1000 is far outside.
    // Each is stored as given, neither clamped nor wrapped, and the frames leave it unchanged.
    for (std::int32_t index : {2, -1, 1000}) {
        sequence.SetCurrentSequenceEventIndex(index);
        Step(3);
        EXPECT_TRUE(Take().empty()) << index;
        EXPECT_EQ(sequence.currentSequenceEventIndex(), index);
    }
    // A valid index is enough to carry on without another Play, since the sequence never stopped
    // playing.
    sequence.SetCurrentSequenceEventIndex(1);
    Step();
    EXPECT_EQ(Take(), Strings{"s1"});
}

TEST_F(VoidEventSequenceTest, AStopFromTheLastStepHoldsInALoopingSequence) {
    VoidEventSequence& sequence = MakeSequence({0, 0}, /*looping=*/true);
    // Stop is called while the last step is being raised, before the sequence has wrapped. The
    // wrap must still set the index to 0 but must not start playback again, or s0 would follow in
    // the third frame.
    sequence.sequenceEvents[1].onEventRaied.AddListener([&] { sequence.Stop(); });
    Step(5);
    EXPECT_EQ(Take(), (Strings{"s0", "s1"}));
    EXPECT_FALSE(sequence.isPlaying());
    EXPECT_EQ(sequence.currentSequenceEventIndex(), 0);
}

TEST_F(VoidEventSequenceTest, AListenerThatMovesTheIndexSeesItAdvancedAfterwards) {
    VoidEventSequence& sequence = MakeSequence({0, 0, 0, 0});
    // The sequence adds one to the index after the listeners have run. The listener sets 1, the
    // advance makes it 2, and so s1 is skipped.
    sequence.sequenceEvents[0].onEventRaied.AddListener([&] { sequence.SetCurrentSequenceEventIndex(1); });
    Step(3);
    EXPECT_EQ(Take(), (Strings{"s0", "s2", "s3"}));
}

}  // namespace
}  // namespace gametest
