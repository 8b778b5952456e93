// TouchInputEvents: the named button going down or up in a frame, driven through scripted input.
#include <gtest/gtest.h>

#include "Game/Events/TouchInputEvents.h"
#include "TimedEventsTestSupport.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace gametest {
namespace {

using Game::Events::TouchInputEvents;

class TouchInputEventsTest : public TimedEventsTest {
protected:
    // Replaces real input with the scripted source, so a button changes only when a test says so.
    TouchInputEventsTest() { platform::InputSystem::Install(engine()).SetSource(&input); }

    // The button name and the listeners are set before activation, so the first update already
    // watches the right button.
    TouchInputEvents& MakeEvents(const char* button) {
        return Spawn<TouchInputEvents>("fire", [&](TouchInputEvents& e) {
            e.targetAxis = button;
            Hear(e.onButtonDown, "down");
            Hear(e.onButtonUp, "up");
        });
    }

    platform::ScriptedInputSource input;
};

TEST_F(TouchInputEventsTest, DownOnThePressFrameAndUpOnTheReleaseFrame) {
    MakeEvents("Fire1");
    input.Press("Fire1");
    Step();
    EXPECT_EQ(Take(), Strings{"down"});
    // The button stays down for three more frames. The silence shows that the event follows the
    // change and not the held state.
    Step(3);  // held
    EXPECT_TRUE(Take().empty());
    input.Release("Fire1");
    Step();
    EXPECT_EQ(Take(), Strings{"up"});
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TouchInputEventsTest, APressAndReleaseInOneFrameRaisesOnlyDown) {
    MakeEvents("Fire1");
    // Press and release both fall within the next frame. Down wins, and the step after it shows
    // that the up is dropped and not raised late.
    input.Click("Fire1");
    Step();
    EXPECT_EQ(Take(), Strings{"down"});
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TouchInputEventsTest, OnlyTheNamedButtonCounts) {
    TouchInputEvents& events = MakeEvents("Jump");
    input.Click("Fire1");
    input.Click("jump");  // names are exact
    Step();
    EXPECT_TRUE(Take().empty());

    events.enabled(false);  // a disabled component reads nothing
    // This is the exact name being watched, so only the disabled state can explain the empty log.
    input.Click("Jump");
    Step();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace gametest
