// ToggleEvent: toggling, setting, triggering once, and both "Toggle" operations bound by name.
#include <gtest/gtest.h>

#include "Game/Events/ToggleEvent.h"
#include "TimedEventsTestSupport.h"

namespace gametest {
namespace {

using Game::Events::ToggleEvent;

class ToggleEventTest : public TimedEventsTest {
protected:
    // The starting state is written straight to the field before activation, so it raises nothing
    // and the log starts empty.
    ToggleEvent& MakeToggle(bool isOn, bool triggerOnce) {
        return Spawn<ToggleEvent>("toggle", [&](ToggleEvent& t) {
            t.isOn = isOn;
            t.triggerOnce = triggerOnce;
            Hear(t.onToggle, "toggle");
            Hear(t.onToggleOn, "on");
            Hear(t.onToggleOff, "off");
        });
    }
};

TEST_F(ToggleEventTest, ToggleFlipsTheStateAndSettingTheSameStateStillRaises) {
    ToggleEvent& toggle = MakeToggle(false, false);
    toggle.Toggle();
    EXPECT_TRUE(toggle.isOn);
    toggle.Toggle();
    EXPECT_FALSE(toggle.isOn);
    // The state is already off here, yet the call still logs "toggle" and "off". Four calls with
    // two entries each make the eight expected below.
    toggle.Toggle(false);
    toggle.Toggle(true);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(Take(), (Strings{"toggle", "on", "toggle", "off", "toggle", "off", "toggle", "on"}));
    EXPECT_FALSE(toggle.hasTriggered());
}

TEST_F(ToggleEventTest, TriggerOnceMakesItInertAfterTheFirstToggle) {
    ToggleEvent& toggle = MakeToggle(false, true);
    toggle.Toggle();
    EXPECT_EQ(Take(), (Strings{"toggle", "on"}));
    EXPECT_TRUE(toggle.hasTriggered());
    // Both overloads are tried, since either could get past the trigger. The state stays on, so
    // the calls are ignored completely and not just silenced.
    toggle.Toggle();
    toggle.Toggle(false);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(toggle.isOn);

    ToggleEvent& set = MakeToggle(true, true);
    // Setting the state it already has still uses up the single trigger, so the Toggle after it
    // does nothing.
    set.Toggle(true);
    set.Toggle();
    EXPECT_EQ(Take(), (Strings{"toggle", "on"}));
}

TEST_F(ToggleEventTest, OnOrOffFollowsTheStateAfterOnToggleForToggleAndTheArgumentForSet) {
    ToggleEvent& toggle = MakeToggle(false, false);
    // This listener forces the state off between the change and the on/off event. Toggle() flips
    // to on, finds the state off afterwards and raises "off". Toggle(true) raises "on" regardless,
    // because there the argument decides.
    toggle.onToggle.AddListener([&] { toggle.isOn = false; });
    toggle.Toggle();
    toggle.Toggle(true);
    EXPECT_EQ(Take(), (Strings{"toggle", "off", "toggle", "on"}));
}

TEST_F(ToggleEventTest, BothOperationsBindUnderTheNameToggle) {
    ToggleEvent& toggle = MakeToggle(false, false);
    Game::VoidBindableEvent click;
    // The listener mode picks the overload: Void binds the one without an argument, and Passed
    // binds the bool one and hands it the event's value.
    ASSERT_TRUE(click.AddPersistentListener(toggle, "Toggle", platform::ListenerMode::Void));
    Game::BoolBindableEvent changed;
    ASSERT_TRUE(changed.AddPersistentListener(toggle, "Toggle", platform::ListenerMode::Passed));

    click.Invoke();
    // The click has already switched it on. A flip would log "off" here, so the "on" shows that
    // the bool overload ran.
    changed.Invoke(true);
    changed.Invoke(false);
    EXPECT_EQ(Take(), (Strings{"toggle", "on", "toggle", "on", "toggle", "off"}));
}

}  // namespace
}  // namespace gametest
