// Event channels, channel listeners and custom events, wired in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsTestSupport.h"
#include "Game/Events/CustomEvents.h"
#include "Game/Events/EventChannels.h"
#include "Game/Events/EventListeners.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gametest {
namespace {

using namespace Game::Events;
using platform::GameObject;

// Channels are created as engine assets, listeners are attached to them, and the calls that arrive
// are compared, in exact order, with a list of strings. Int listeners made by the helper record
// into `heard` through a code listener, while listeners bound by method name record through a
// Recorder component into the list behind calls(). A listener joins its channel when it is enabled
// and leaves when it is disabled, so a channel assigned to an enabled listener counts only after
// the listener is switched off and on. The last test raises nothing and checks how the types are
// registered.
class EventChannelTest : public GameEventTest {
protected:
    // A listener on its own object, relaying to a code listener that records "<name>:<value>".
    IntEventListener& MakeIntListener(const std::string& name, IntEventChannelSO* channel) {
        auto& listener = CreateObject(name).AddComponent<IntEventListener>();
        listener.channel = channel;
        // `name` is captured by value because the handler runs long after this call has returned.
        // It is the first handler on the listener, so handlers that a test adds later run after
        // the value has been recorded.
        listener.onEventRaised.AddListener(
            [this, name](std::int32_t v) { heard.push_back(name + ":" + std::to_string(v)); });
        // Components added to an active object are enabled at once, before the channel was set.
        listener.enabled(false);
        // This is the moment the listener joins the channel, so the order of calls to this helper
        // is the order in which listeners hear a raise.
        listener.enabled(true);
        return listener;
    }

    // Tests clear this between raises, so that each comparison covers one raise alone.
    std::vector<std::string> heard;
};

TEST_F(EventChannelTest, ListenersHearRaisesInTheOrderTheyWereLastEnabled) {
    auto& channel = engine().CreateAsset<IntEventChannelSO>();
    auto& a = MakeIntListener("a", &channel);
    auto& b = MakeIntListener("b", &channel);

    channel.RaiseEvent(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:4", "b:4"}));

    heard.clear();
    a.enabled(false);
    // Only b is still in the channel's list, so 5 is heard once.
    channel.RaiseEvent(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:5"}));

    heard.clear();
    a.enabled(true);  // re-enabling puts it last
    channel.RaiseEvent(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:6", "a:6"}));

    heard.clear();
    b.gameObject().SetActive(false);  // deactivating the object disables the listener too
    channel.RaiseEvent(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7"}));
    // The count shows that b's entry has left the channel, not merely that b stayed silent; the
    // one left is a.
    EXPECT_EQ(channel.onEventRaised.count(), 1u);
}

TEST_F(EventChannelTest, RaisingWithoutListenersAndListeningWithoutAChannelDoNothing) {
    auto& channel = engine().CreateAsset<IntEventChannelSO>();
    channel.RaiseEvent(1);

    auto& orphan = MakeIntListener("orphan", nullptr);
    // Switching off and on with a null channel takes the listener through both leaving and joining
    // with nothing to leave or join.
    orphan.enabled(false);
    orphan.enabled(true);
    channel.RaiseEvent(2);
    EXPECT_TRUE(heard.empty());
    // Both counts are unsigned, so a sum of zero means that neither a warning nor an error was
    // logged: a missing channel is accepted silently.
    EXPECT_EQ(log().Count(platform::LogLevel::Warning) + log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(EventChannelTest, ARaiseInProgressCallsTheListenersItStartedWith) {
    auto& channel = engine().CreateAsset<IntEventChannelSO>();
    auto& a = MakeIntListener("a", &channel);
    auto& b = MakeIntListener("b", &channel);
    // Also tells the handler below whether it has already acted: null during the first raise, set
    // from then on.
    IntEventListener* late = nullptr;
    // The first listener disables the second and enables a third: the raise in progress still tells
    // the second and not the third; the next raise sees the new list.
    a.onEventRaised.AddListener([&](std::int32_t) {
        // Without this, the second raise would create another "late" listener and change the list
        // again.
        if (late) return;
        b.enabled(false);
        // The helper enables the new listener at once, so it joins the channel while the raise is
        // still running.
        late = &MakeIntListener("late", &channel);
    });
    channel.RaiseEvent(1);
    // The raise began with a and b, so b hears 1 although it was disabled before its turn. The
    // list is then a and late, which the second raise follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"}));
    heard.clear();
    channel.RaiseEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "late:2"}));
}

TEST_F(EventChannelTest, AListenerDestroyedDuringARaiseIsNotCalled) {
    auto& channel = engine().CreateAsset<IntEventChannelSO>();
    auto& a = MakeIntListener("a", &channel);
    auto& b = MakeIntListener("b", &channel);
    // Unlike a listener that is only disabled during a raise, a destroyed one must be skipped even
    // though the raise started with it. `b` must not be used after this.
    a.onEventRaised.AddListener([&](std::int32_t) { platform::DestroyImmediate(b.gameObject()); });
    channel.RaiseEvent(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3"}));
    // Destroying the object also took its listener out of the channel, leaving a.
    EXPECT_EQ(channel.onEventRaised.count(), 1u);
}

TEST_F(EventChannelTest, ADestroyedChannelIsLeftAlone) {
    auto& channel = engine().CreateAsset<IntEventChannelSO>();
    auto& a = MakeIntListener("a", &channel);
    platform::DestroyImmediate(channel);
    // The toggle makes the listener leave and then rejoin a channel that no longer exists. The
    // main check is that both steps get through; nothing is raised here.
    a.enabled(false);
    a.enabled(true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventChannelTest, ChangingTheChannelWhileEnabledUnsubscribesFromTheOldOne) {
    auto& first = engine().CreateAsset<IntEventChannelSO>();
    auto& second = engine().CreateAsset<IntEventChannelSO>();
    auto& a = MakeIntListener("a", &first);
    // Assigning the field moves no subscription: until the toggle, the listener is still in the
    // list of `first`.
    a.channel = &second;
    // The field already names `second`, so leaving `first` works only if the listener goes by the
    // channel it joined and not by the field's current value.
    a.enabled(false);
    EXPECT_TRUE(first.onEventRaised.empty());
    a.enabled(true);
    // Nobody listens to `first` any more, so 1 is lost and only 2 from `second` is heard.
    first.RaiseEvent(1);
    second.RaiseEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventChannelTest, EveryChannelKindRelaysItsArgument) {
    GameObject& host = CreateObject("host");
    // The object's name is the prefix of each recorded call, as in "host.Void()".
    auto& recorder = host.AddComponent<Recorder>();

    auto& voidChannel = engine().CreateAsset<VoidEventChannelSO>();
    auto& boolChannel = engine().CreateAsset<BoolEventChannelSO>();
    auto& floatChannel = engine().CreateAsset<FloatEventChannelSO>();
    auto& stringChannel = engine().CreateAsset<StringEventChannelSO>();
    auto& transformChannel = engine().CreateAsset<TransformEventChannelSO>();

    // Added to an inactive object so the channels are in place when it activates.
    GameObject& listeners = CreateObject("listeners");
    listeners.SetActive(false);
    auto& v = listeners.AddComponent<VoidEventListener>();
    v.channel = &voidChannel;
    // Binding by method name reports whether it worked, and the assertion ends the test at the
    // bind that failed instead of leaving a missing call to be puzzled out later.
    ASSERT_TRUE(v.onEventRaised.AddPersistentListener(recorder, "Void"));
    auto& b = listeners.AddComponent<BoolEventListener>();
    b.channel = &boolChannel;
    ASSERT_TRUE(b.onEventRaised.AddPersistentListener(recorder, "Bool"));
    auto& f = listeners.AddComponent<FloatEventListener>();
    f.channel = &floatChannel;
    ASSERT_TRUE(f.onEventRaised.AddPersistentListener(recorder, "Float"));
    auto& s = listeners.AddComponent<StringEventListener>();
    s.channel = &stringChannel;
    ASSERT_TRUE(s.onEventRaised.AddPersistentListener(recorder, "String"));
    auto& t = listeners.AddComponent<TransformEventListener>();
    t.channel = &transformChannel;
    ASSERT_TRUE(t.onEventRaised.AddPersistentListener(recorder, "Transform"));
    // Activation enables the five listeners together, and each joins the channel it was given
    // above, so no toggle is needed.
    listeners.SetActive(true);

    voidChannel.RaiseEvent();
    boolChannel.RaiseEvent(true);
    floatChannel.RaiseEvent(2.5f);
    stringChannel.RaiseEvent("hello");
    transformChannel.RaiseEvent(&host.transform());
    // A null transform is passed on like any other value and recorded as "null"; the raise is not
    // dropped.
    transformChannel.RaiseEvent(nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"host.Void()", "host.Bool(true)", "host.Float(2.5)",
                                                 "host.String(hello)", "host.Transform(host)",
                                                 "host.Transform(null)"}));
}

TEST_F(EventChannelTest, CustomEventsRelayOneCallToEveryListenerInOrder) {
    GameObject& host = CreateObject("host");
    auto& recorder = host.AddComponent<Recorder>();
    auto& intEvent = host.AddComponent<IntEvent>();
    ASSERT_TRUE(intEvent.onEventRaised.AddPersistentListener(recorder, "Int"));
    // Void mode binds a method without parameters to an event that carries an int: the 9 is
    // discarded and "host.Void()" is recorded.
    ASSERT_TRUE(intEvent.onEventRaised.AddPersistentListener(recorder, "Void", platform::ListenerMode::Void));
    // Writes to the same list as the recorder, so bound methods and code listeners can be compared
    // in one order.
    intEvent.onEventRaised.AddListener(
        [](std::int32_t v) { Recorder::Calls().push_back("code(" + std::to_string(v) + ")"); });
    intEvent.RaiseEvent(9);
    EXPECT_EQ(calls(), (std::vector<std::string>{"host.Int(9)", "host.Void()", "code(9)"}));

    calls().clear();
    auto& voidEvent = host.AddComponent<VoidEvent>();
    ASSERT_TRUE(voidEvent.onEventRaised.AddPersistentListener(recorder, "Void"));
    voidEvent.RaiseEvent();
    auto& boolEvent = host.AddComponent<BoolEvent>();
    ASSERT_TRUE(boolEvent.onEventRaised.AddPersistentListener(recorder, "Bool"));
    boolEvent.RaiseEvent(false);
    auto& floatEvent = host.AddComponent<FloatEvent>();
    ASSERT_TRUE(floatEvent.onEventRaised.AddPersistentListener(recorder, "Float"));
    floatEvent.RaiseEvent(-1.25f);
    auto& stringEvent = host.AddComponent<StringEvent>();
    stringEvent.RaiseEvent("unheard");  // no listeners: nothing happens
    // Bound only after the first raise, so "unheard" must be absent below: an event does not
    // replay earlier raises to a new listener.
    ASSERT_TRUE(stringEvent.onEventRaised.AddPersistentListener(recorder, "String"));
    stringEvent.RaiseEvent("heard");
    EXPECT_EQ(calls(), (std::vector<std::string>{"host.Void()", "host.Bool(false)", "host.Float(-1.25)",
                                                 "host.String(heard)"}));
}

TEST_F(EventChannelTest, TypesAreRegisteredWithTheirNamesMenusAndBindableOperations) {
    const platform::TypeRegistry& r = platform::TypeRegistry::Global();
    // One row for each concrete type. With `hasRaise` true, an argument kind of None stands for a
    // RaiseEvent without arguments, as on the void channel and void event; with it false, as on
    // the listeners, no such method may be found.
    struct Case {
        const char* name;
        const char* menu;
        platform::ArgKind raiseArg;  // None for types with no RaiseEvent of their own
        bool hasRaise;
    };
    using platform::ArgKind;
    const Case cases[] = {
        {"Game.Events.BoolEventChannelSO", "Game/Event Channels/Bool", ArgKind::Bool, true},
        {"Game.Events.FloatEventChannelSO", "Game/Event Channels/Float", ArgKind::Float, true},
        {"Game.Events.IntEventChannelSO", "Game/Event Channels/Int", ArgKind::Int, true},
        {"Game.Events.StringEventChannelSO", "Game/Event Channels/String", ArgKind::String, true},
        {"Game.Events.TransformEventChannelSO", "Game/Event Channels/Transform", ArgKind::Object, true},
        {"Game.Events.VoidEventChannelSO", "Game/Event Channels/Void", ArgKind::None, true},
        {"Game.Events.BoolEventListener", "Game/Events/Bool Event Listener", ArgKind::None, false},
        {"Game.Events.FloatEventListener", "Game/Events/Float Event Listener", ArgKind::None, false},
        {"Game.Events.IntEventListener", "Game/Events/Int Event Listener", ArgKind::None, false},
        {"Game.Events.StringEventListener", "Game/Events/String Event Listener", ArgKind::None, false},
        {"Game.Events.TransformEventListener", "Game/Events/Transform Event Listener", ArgKind::None, false},
        {"Game.Events.VoidEventListener", "Game/Events/Void Event Listener", ArgKind::None, false},
        {"Game.Events.VoidEvent", "Game/Events/Custom Events/Void Event", ArgKind::None, true},
        {"Game.Events.BoolEvent", "Game/Events/Custom Events/Bool Event", ArgKind::Bool, true},
        {"Game.Events.FloatEvent", "Game/Events/Custom Events/Float Event", ArgKind::Float, true},
        {"Game.Events.IntEvent", "Game/Events/Custom Events/Int Event", ArgKind::Int, true},
        {"Game.Events.StringEvent", "Game/Events/Custom Events/String Event", ArgKind::String, true},
    };
    for (const Case& c : cases) {
        const platform::TypeInfo* info = r.Find(c.name);
        // Must stop the test, because the checks below dereference `info`.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->menuPath, c.menu) << c.name;
        EXPECT_FALSE(info->isAbstract()) << c.name;
        // Looks the method up by name and argument kind together and compares presence with the
        // row, so a listener that gained a RaiseEvent without arguments would fail as surely as a
        // channel that lost its own.
        EXPECT_EQ(info->FindMethod("RaiseEvent", c.raiseArg) != nullptr, c.hasRaise) << c.name;
        // The created object carries the same dotted name.
        EXPECT_EQ(info->factory()->TypeName(), c.name);
    }
    // One listener and one channel stand for their families in checking that the registry knows
    // the base type.
    EXPECT_TRUE(r.Find("Game.Events.IntEventListener")->IsA(*r.Find("Game.Events.EventListenerBase")));
    EXPECT_TRUE(r.Find("Game.Events.VoidEventChannelSO")->IsA(*r.Find("Game.Events.EventChannelSOBase")));
}

}  // namespace
}  // namespace gametest
