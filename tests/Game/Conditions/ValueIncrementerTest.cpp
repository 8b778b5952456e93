// The value incrementer: counting, the required value, resets and the one-per-object rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../Events/EventsTestSupport.h"
#include "Game/Utility/ValueIncrementer.h"
#include "platform/reflect/TypeRegistry.h"

namespace gametest {
namespace {

using Game::Utility::ValueIncrementer;
using Strings = std::vector<std::string>;

class ValueIncrementerTest : public GameEventTest {
protected:
    // Both listeners write to the recorder's static list, so changed and achieved appear in one
    // log in the order they were raised. They capture nothing and so do not depend on the lifetime
    // of the fixture.
    ValueIncrementerTest() {
        platform::GameObject& object = CreateObject("kills");
        counter = &object.AddComponent<ValueIncrementer>();
        counter->onValueChanged.AddListener(
            [](std::int32_t v) { Recorder::Calls().push_back("changed " + std::to_string(v)); });
        counter->onValueAchieved.AddListener(
            [](std::int32_t v) { Recorder::Calls().push_back("achieved " + std::to_string(v)); });
    }
    // Points to the component on the "kills" object, which owns it, so nothing is deleted here.
    ValueIncrementer* counter;
};

TEST_F(ValueIncrementerTest, ReachingTheRequiredValueRaisesAchievedAfterChangedEveryTime) {
    counter->requiredValue = 3;
    counter->IncrementValue();
    counter->IncrementValue();
    counter->IncrementValue();
    EXPECT_EQ(calls(), (Strings{"changed 1", "changed 2", "changed 3", "achieved 3"}));
    calls().clear();
    // The value is already 3, yet both events are raised again: they follow every set, not only a
    // real change.
    counter->SetCurrentValue(3);
    EXPECT_EQ(calls(), (Strings{"changed 3", "achieved 3"}));
    calls().clear();
    counter->IncrementValue();
    // 4 is past the required value and raises no achieved, so the test is for equality and not for
    // having reached at least 3.
    EXPECT_EQ(calls(), (Strings{"changed 4"}));
}

TEST_F(ValueIncrementerTest, DecrementCountsDownThroughTheSamePath) {
    counter->requiredValue = 0;
    counter->SetCurrentValue(2);
    calls().clear();
    counter->DecrementValue();
    counter->DecrementValue();
    counter->DecrementValue();
    // Counting down from 2 meets the required 0 at the second step, and the third goes on to -1
    // without raising achieved again.
    EXPECT_EQ(calls(), (Strings{"changed 1", "changed 0", "achieved 0", "changed -1"}));
    EXPECT_EQ(counter->currentValue(), -1);
}

TEST_F(ValueIncrementerTest, CountingWrapsAtTheEndsOfTheRange) {
    counter->SetCurrentValue(std::numeric_limits<std::int32_t>::max());
    // 2147483647 + 1 has to give -2147483648. Signed overflow is undefined in C++, so the count
    // must go through unsigned or wider arithmetic, and a plain increment of the int32 could not
    // be relied on for this.
    counter->IncrementValue();
    EXPECT_EQ(counter->currentValue(), std::numeric_limits<std::int32_t>::min());
    counter->DecrementValue();
    EXPECT_EQ(counter->currentValue(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ValueIncrementerTest, ResetsRaiseNothing) {
    // The required value equals the value after a reset, so a reset that went through the normal
    // set path would raise achieved as well as changed and be caught.
    counter->requiredValue = 0;
    counter->SetCurrentValue(5);
    calls().clear();
    counter->ResetCurrentValue();
    EXPECT_EQ(counter->currentValue(), 0);

    // Disabling keeps the count unless resetOnDisable is set.
    counter->SetCurrentValue(5);
    counter->enabled(false);
    counter->enabled(true);
    EXPECT_EQ(counter->currentValue(), 5);
    counter->resetOnDisable = true;
    counter->gameObject().SetActive(false);
    EXPECT_EQ(counter->currentValue(), 0);
    // The one entry comes from setting 5 after the log was cleared. Neither switching the
    // component off and on nor the reset on deactivation adds another.
    EXPECT_EQ(calls(), (Strings{"changed 5"}));
}

TEST_F(ValueIncrementerTest, ASecondOneOnTheSameObjectRemovesItself) {
    ExpectErrors();
    auto& extra = counter->gameObject().AddComponent<ValueIncrementer>();
    // The newcomer is marked for removal as soon as it is added, and the first one stays. The
    // removal is checked after a step, when only the first may be left on the object.
    EXPECT_TRUE(extra.destroyRequested());
    EXPECT_FALSE(counter->destroyRequested());
    EXPECT_EQ(log().CountContaining(platform::LogLevel::Error, "only one ValueIncrementer"), 1u);
    Step();
    std::vector<ValueIncrementer*> all;
    counter->gameObject().GetComponents(all);
    EXPECT_EQ(all, (std::vector<ValueIncrementer*>{counter}));
}

TEST_F(ValueIncrementerTest, IsRegisteredWithItsBindableOperations) {
    const platform::TypeInfo* info = platform::TypeRegistry::Global().Find("Game.Utility.ValueIncrementer");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->menuPath, "Game/Conditions/Value Incrementer");
    using platform::ArgKind;
    // Methods are looked up by name and kind of argument together, so an operation that gained or
    // lost a parameter would no longer be found.
    EXPECT_NE(info->FindMethod("ResetCurrentValue", ArgKind::None), nullptr);
    EXPECT_NE(info->FindMethod("SetCurrentValue", ArgKind::Int), nullptr);
    EXPECT_NE(info->FindMethod("IncrementValue", ArgKind::None), nullptr);
    EXPECT_NE(info->FindMethod("DecrementValue", ArgKind::None), nullptr);
}

}  // namespace
}  // namespace gametest
