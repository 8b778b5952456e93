// Condition checkers: the order of their events, the canCheck gate, and unusable conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Events/EventsTestSupport.h"
#include "Game/Conditions/ConditionCheckers.h"
#include "platform/reflect/TypeRegistry.h"

namespace gametest {
namespace {

using namespace Game::Conditions;
using Strings = std::vector<std::string>;

// Each checker reports to a recorder on its own object, so an entry such as hp.Bool(true) gives
// the object, the recorder's method and the argument. The order of the entries is the order in
// which the events were raised.
class ConditionCheckerTest : public GameEventTest {
protected:
    // Wires a checker's three events to a recorder on the checker's own object.
    template <class Checker>
    Checker& MakeChecker(const std::string& name) {
        platform::GameObject& object = CreateObject(name);
        auto& recorder = object.AddComponent<Recorder>();
        auto& checker = object.AddComponent<Checker>();
        // This listener is bound without a mode and logs the result of the check itself, while the
        // two below pass a fixed text.
        EXPECT_TRUE(checker.onChecked.AddPersistentListener(recorder, "Bool"));
        EXPECT_TRUE(checker.onTrue.AddPersistentListener(recorder, "String", platform::ListenerMode::String));
        // The listener just added is the last in the list, so back() reaches it. Its text is what
        // lets the log tell onTrue from onFalse, as both call the same recorder method.
        checker.onTrue.listeners().back().stringArgument = "true";
        EXPECT_TRUE(
            checker.onFalse.AddPersistentListener(recorder, "String", platform::ListenerMode::String));
        checker.onFalse.listeners().back().stringArgument = "false";
        return checker;
    }
};

TEST_F(ConditionCheckerTest, ACheckRaisesTheResultBeforeTrueOrFalse) {
    auto& checker = MakeChecker<IntConditionChecker>("hp");
    checker.condition.comparedTo = 10;
    checker.condition.type = ValueComparisonType::LessThan;
    checker.Check(3);
    // 10 is not less than 10, so the limit itself fails, while 3 passes.
    checker.Check(10);
    EXPECT_EQ(calls(), (Strings{"hp.Bool(true)", "hp.String(true)", "hp.Bool(false)", "hp.String(false)"}));
}

TEST_F(ConditionCheckerTest, CanCheckGatesEveryCheck) {
    auto& checker = MakeChecker<BoolConditionChecker>("flag");
    EXPECT_TRUE(checker.canCheck);
    checker.CanCheck(false);
    // With comparedTo at false, this value would match and the next one would not. Neither gets
    // through the closed gate, so even onChecked stays silent.
    checker.Check(false);
    checker.Check(true);
    EXPECT_TRUE(calls().empty());
    checker.CanCheck(true);
    checker.Check(false);  // comparedTo is false
    EXPECT_EQ(calls(), (Strings{"flag.Bool(true)", "flag.String(true)"}));
}

TEST_F(ConditionCheckerTest, EveryCheckerTypeTestsItsOwnCondition) {
    MakeChecker<FloatConditionChecker>("float").Check(0.005f);  // Equal 0 within 0.01
    auto& percentage = MakeChecker<PercentageConditionChecker>("percent");
    percentage.condition.totalValue = 200;
    percentage.condition.comparedTo = 0.25f;
    percentage.condition.type = ValueComparisonType::LessThanOrEqual;
    // 51 / 200 = 0.255, which is above 0.25, so the check fails. The tolerance for equality plays
    // no part in LessThanOrEqual.
    percentage.Check(51);
    auto& text = MakeChecker<StringConditionChecker>("text");
    text.condition.comparedTo = "Drone";
    text.condition.type = platform::StringComparison::OrdinalIgnoreCase;
    text.Check("DRONE");
    EXPECT_EQ(calls(), (Strings{"float.Bool(true)", "float.String(true)", "percent.Bool(false)",
                                "percent.String(false)", "text.Bool(true)", "text.String(true)"}));
}

TEST_F(ConditionCheckerTest, AnUnusableTextModeRaisesNothingAndIsReportedOnce) {
    // The test provokes an error on purpose, so this is announced before the first check runs.
    ExpectErrors();
    auto& text = MakeChecker<StringConditionChecker>("text");
    // The usable modes are 0 to 5, so 6 is the first value past the end. The condition can then
    // give no answer, and the checker raises neither onChecked nor onFalse.
    text.condition.type = static_cast<platform::StringComparison>(6);
    text.Check("");
    text.Check("x");
    EXPECT_TRUE(calls().empty());
    // Two checks leave a single error, so a checker that runs often with a bad mode does not flood
    // the log.
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 1u);
}

TEST_F(ConditionCheckerTest, CheckersAreRegisteredWithTheirMenusAndBindableOperations) {
    const platform::TypeRegistry& r = platform::TypeRegistry::Global();
    using platform::ArgKind;
    struct Case {
        const char* name;
        const char* menu;
        // The kind of argument that Check takes. It is part of the lookup below, so a checker
        // whose Check takes another type fails even though the method name matches.
        ArgKind checkArg;
    };
    const Case cases[] = {
        {"Game.Conditions.BoolConditionChecker", "Game/Conditions/Bool Condtion", ArgKind::Bool},
        {"Game.Conditions.IntConditionChecker", "Game/Conditions/Int Condition", ArgKind::Int},
        {"Game.Conditions.FloatConditionChecker", "Game/Conditions/Float Condition", ArgKind::Float},
        {"Game.Conditions.PercentageConditionChecker", "Game/Conditions/Percentage Condition",
         ArgKind::Float},
        {"Game.Conditions.StringConditionChecker", "Game/Conditions/String Condition", ArgKind::String},
    };
    for (const Case& c : cases) {
        const platform::TypeInfo* info = r.Find(c.name);
        // A missing type ends the test here, because the lines below dereference info.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->menuPath, c.menu);
        EXPECT_NE(info->FindMethod("Check", c.checkArg), nullptr) << c.name;
        EXPECT_NE(info->FindMethod("CanCheck", ArgKind::Bool), nullptr) << c.name;
        // Builds an object through the registered factory and asks it for its name, which ties the
        // registry entry to the class that it really creates.
        EXPECT_EQ(info->factory()->TypeName(), c.name);
    }
}

}  // namespace
}  // namespace gametest
