/*
 * Exercises a hook that publishes a transform into a variable asset and a listener that relays an
 * int variable's changes to its own events. Components are built through Spawn, which configures
 * them while their object is inactive, so the variable and the handlers are in place before the
 * first enabling. The listener tests record relayed calls as text, in order, or count the
 * subscriptions on the variable's onValueChanged directly. After Destroy a test runs Step before
 * it checks the outcome, while the effect of DestroyImmediate is checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/IntVariableListener.h"
#include "Game/TransformHook.h"
#include "Game/Variables.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {
namespace {

using Game::IntVariableListener;
using Game::IntVariableSO;
using Game::TransformHook;
using Game::TransformVariableSO;
using platform::Ref;
using platform::Transform;

class HooksAndListenersTest : public FoundationTest {
protected:
    // Relayed calls in arrival order, written as "init N" or "changed N", so one comparison checks
    // values, order and the absence of extra calls.
    std::vector<std::string> heard;

    // Both handlers are added before activation, so the first initialization is recorded too: a
    // variable holding 3 gives "init 3" before this returns. A null variable is allowed and gives
    // a listener with nothing to follow.
    IntVariableListener& MakeListener(IntVariableSO* variable) {
        auto& l = Spawn<IntVariableListener>("listener", [&](IntVariableListener& c) {
            c.m_variable = Ref<IntVariableSO>(variable);
            c.onInitialized.AddListener([this](int v) { heard.push_back("init " + std::to_string(v)); });
            c.onValueChanged.AddListener([this](int v) { heard.push_back("changed " + std::to_string(v)); });
        });
        return l;
    }
};

TEST_F(HooksAndListenersTest, AHookPublishesItsTransformWhenCreatedAndOnEveryHook) {
    auto& variable = engine().CreateAsset<TransformVariableSO>();
    int notified = 0;
    variable.onValueChanged.Subscribe([&](const Ref<Transform>&) { ++notified; });

    auto& hook = Spawn<TransformHook>("camera", [&](TransformHook& h) {
        h.Reset();
        h.m_variable = Ref<TransformVariableSO>(variable);
    });
    // Reset filled the reference during configuration; the next test assigns m_reference by hand
    // instead.
    EXPECT_EQ(hook.reference(), &hook.transform()) << "reset picks this object's own transform";
    EXPECT_EQ(variable.value().get(), &hook.transform());
    EXPECT_EQ(hook.value().get(), &hook.transform());
    // The single notification comes from the activation at the end of Spawn, since Hook has not
    // been called by the test yet.
    EXPECT_EQ(notified, 1);

    hook.Hook();
    EXPECT_EQ(notified, 2) << "publishing the transform already held still notifies";

    // Destroying the hook leaves the variable pointing at a transform that no longer exists.
    platform::Destroy(hook.gameObject());
    Step();
    // held() tells whether a reference was assigned and get() whether its target still exists, so
    // the pair shows that destruction does not clear the variable.
    EXPECT_TRUE(variable.value().held());
    EXPECT_EQ(variable.value().get(), nullptr);
}

TEST_F(HooksAndListenersTest, AHookNotSetToHookOnAwakeWaitsForHook) {
    auto& variable = engine().CreateAsset<TransformVariableSO>();
    auto& hook = Spawn<TransformHook>("camera", [&](TransformHook& h) {
        h.m_reference = Ref<Transform>(h.transform());
        h.m_variable = Ref<TransformVariableSO>(variable);
        // With this off, the activation at the end of Spawn publishes nothing and the variable
        // stays unassigned until Hook is called.
        h.m_hookOnAwake = false;
    });
    EXPECT_FALSE(variable.value().held());
    hook.Hook();
    EXPECT_EQ(variable.value().get(), &hook.transform());
}

TEST_F(HooksAndListenersTest, AHookWithoutAVariableReportsTheAuthoringError) {
    ExpectErrors();
    Spawn<TransformHook>("camera", [](TransformHook& h) { h.Reset(); });
    // Exactly one error: the missing variable is reported once during activation, not repeatedly.
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 1u);
}

TEST_F(HooksAndListenersTest, AListenerRelaysExactlyWhileEnabledAndInitializesOnEveryEnabling) {
    auto& score = engine().CreateAsset<IntVariableSO>();
    score.SetValue(3);
    auto& listener = MakeListener(&score);
    score.SetValue(4);
    listener.enabled(false);
    score.SetValue(5);
    listener.enabled(true);
    score.SetValue(6);

    // Spawning enables the listener at 3, and 4 is relayed. The 5 is assigned while it is off and
    // goes unheard, but the next enabling reports it as "init 5"; 6 is relayed again.
    EXPECT_EQ(heard, (std::vector<std::string>{"init 3", "changed 4", "init 5", "changed 6"}));
}

TEST_F(HooksAndListenersTest, OnInitializedRunsBeforeTheListenerSubscribes) {
    auto& score = engine().CreateAsset<IntVariableSO>();
    score.SetValue(1);
    // A listener of onInitialized that assigns the variable: the relay is not subscribed yet.
    Spawn<IntVariableListener>("listener", [&](IntVariableListener& c) {
        c.m_variable = Ref<IntVariableSO>(score);
        c.onInitialized.AddListener([&](int v) {
            heard.push_back("init " + std::to_string(v));
            score.SetValue(v + 10);
        });
        c.onValueChanged.AddListener([&](int v) { heard.push_back("changed " + std::to_string(v)); });
    });
    // The handler receives 1 and assigns 11 while the listener is still initializing. Subscribing
    // before raising onInitialized would add "changed 11" here.
    EXPECT_EQ(heard, (std::vector<std::string>{"init 1"}));
    EXPECT_EQ(score.value(), 11);
}

TEST_F(HooksAndListenersTest, AListenerWithoutAVariableRaisesNothing) {
    // Spawning already enables the listener once, so together with the toggling below both
    // enabling and disabling are covered without a variable.
    auto& listener = MakeListener(nullptr);
    listener.enabled(false);
    listener.enabled(true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(HooksAndListenersTest, ADestroyedListenerIsNoLongerCalled) {
    auto& score = engine().CreateAsset<IntVariableSO>();
    auto& listener = MakeListener(&score);
    platform::Destroy(listener.gameObject());
    Step();
    score.SetValue(9);
    // "init 0" is from the spawn, with the asset at its default value. The empty event below shows
    // that the subscription itself was removed, not just that the call was skipped.
    EXPECT_EQ(heard, (std::vector<std::string>{"init 0"}));
    EXPECT_TRUE(score.onValueChanged.empty());
}

// onInitialized may switch its own listener off; the listener must be subscribed exactly while enabled.
TEST_F(HooksAndListenersTest, AListenerSwitchedOffByItsOwnInitializationStaysUnsubscribed) {
    // The listener can go off in two ways, through its own enabled flag or through its object's
    // active state, and both must end without a subscription.
    struct Case {
        const char* name;
        bool deactivateObject;
    };
    for (const Case& c : {Case{"disables the listener", false}, Case{"deactivates its object", true}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto& score = engine().CreateAsset<IntVariableSO>();
        // Captured by reference, so the same handler switches the listener off during the first
        // enabling and lets the second one through.
        bool switchOff = true;
        auto& listener = Spawn<IntVariableListener>("listener", [&](IntVariableListener& l) {
            l.m_variable = Ref<IntVariableSO>(score);
            l.onInitialized.AddListener([&](int v) {
                heard.push_back("init " + std::to_string(v));
                if (!switchOff) return;
                if (c.deactivateObject)
                    l.gameObject().SetActive(false);
                else
                    l.enabled(false);
            });
            l.onValueChanged.AddListener([&](int v) { heard.push_back("changed " + std::to_string(v)); });
        });
        // The handler has turned the listener off before Spawn returns. Subscribing after
        // onInitialized without checking the state again would leave a count of 1.
        EXPECT_EQ(score.onValueChanged.count(), 0u) << "switched off while initializing";
        score.SetValue(1);

        switchOff = false;
        if (c.deactivateObject)
            listener.gameObject().SetActive(true);
        else
            listener.enabled(true);
        EXPECT_EQ(score.onValueChanged.count(), 1u);
        score.SetValue(2);
        // The first enabling reports 0. The 1 is assigned while the listener is off and appears
        // only as "init 1" on the second enabling, after which 2 is relayed.
        EXPECT_EQ(heard, (std::vector<std::string>{"init 0", "init 1", "changed 2"}));

        // The handlers hold references to this round's locals, so the listener has to be gone
        // before the loop body ends.
        platform::DestroyImmediate(listener.gameObject());
        EXPECT_TRUE(score.onValueChanged.empty()) << "no subscription outlives the listener";
        score.SetValue(3);
    }
}

TEST_F(HooksAndListenersTest, AListenerReenabledByItsOwnInitializationSubscribesOnce) {
    auto& score = engine().CreateAsset<IntVariableSO>();
    int initializations = 0;
    Spawn<IntVariableListener>("listener", [&](IntVariableListener& l) {
        l.m_variable = Ref<IntVariableSO>(score);
        l.onInitialized.AddListener([&](int) {
            // Enabling from inside the handler raises onInitialized again; the counter makes that
            // second run return and so ends the recursion. Two enablings are then in progress, one
            // inside the other, and only one of them may subscribe.
            if (++initializations > 1) return;
            l.enabled(false);
            l.enabled(true);
        });
    });
    EXPECT_EQ(score.onValueChanged.count(), 1u);
}

TEST_F(HooksAndListenersTest, AListenerDestroyedDuringARaiseIsNotCalledByIt) {
    auto& score = engine().CreateAsset<IntVariableSO>();
    // The first listener destroys the second in the middle of a raise that has not reached it yet.
    IntVariableListener* second = nullptr;
    Spawn<IntVariableListener>("first", [&](IntVariableListener& l) {
        l.m_variable = Ref<IntVariableSO>(score);
        l.onValueChanged.AddListener([&](int) {
            // Immediate destruction takes effect inside the raise. Clearing the pointer afterwards
            // keeps a later raise from destroying the same object twice.
            if (second) platform::DestroyImmediate(second->gameObject());
            second = nullptr;
        });
    });
    // Created after the first listener, so its subscription comes later in the order and the raise
    // reaches the destroying handler first.
    second = &MakeListener(&score);
    // Drops the "init 0" recorded by the spawn, so anything left in the list would come from the
    // raise below.
    heard.clear();
    score.SetValue(5);
    EXPECT_TRUE(heard.empty());
    // The remaining subscription belongs to the first listener.
    EXPECT_EQ(score.onValueChanged.count(), 1u);
}

}  // namespace
}  // namespace foundationtest
