// The value conditions: each comparison type, float tolerance, ratios and the text modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "Game/Conditions/Conditions.h"
#include "Game/Conditions/StringCondition.h"
#include "platform/culture/Culture.h"

namespace {

using namespace Game::Conditions;
using platform::StringComparison;
using T = ValueComparisonType;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The comparison types are numbered 0 to 5, so 6 names none of them. A condition set to it must
// answer false for every value tried here.
const auto kUnknown = static_cast<ValueComparisonType>(6);

TEST(ConditionTest, BoolIsValidWhenEqual) {
    BoolCondition c;
    c.comparedTo = true;
    EXPECT_TRUE(c.IsValid(true));
    EXPECT_FALSE(c.IsValid(false));
    c.comparedTo = false;
    EXPECT_TRUE(c.IsValid(false));
}

TEST(ConditionTest, IntComparesExactlyByType) {
    struct Case {
        ValueComparisonType type;
        bool below, equal, above;  // value 4, 5, 6 against 5
    };
    const Case cases[] = {
        {T::Equal, false, true, false},
        {T::NotEqual, true, false, true},
        {T::LessThan, true, false, false},
        {T::GreaterThan, false, false, true},
        {T::GreaterThanOrEqual, false, true, true},
        {T::LessThanOrEqual, true, true, false},
        {kUnknown, false, false, false},
        {static_cast<ValueComparisonType>(-1), false, false, false},
    };
    IntCondition c;
    c.comparedTo = 5;
    // The default has to be read before the loop below overwrites the type.
    EXPECT_EQ(c.type, T::Equal);
    for (const Case& k : cases) {
        // One condition is reused and only its type changes, so a result that depended on an
        // earlier type would show up as a wrong row.
        c.type = k.type;
        EXPECT_EQ(c.IsValid(4), k.below) << static_cast<int>(k.type);
        EXPECT_EQ(c.IsValid(5), k.equal) << static_cast<int>(k.type);
        EXPECT_EQ(c.IsValid(6), k.above) << static_cast<int>(k.type);
    }
}

TEST(ConditionTest, FloatToleranceAppliesOnlyToEqualityTests) {
    struct Case {
        ValueComparisonType type;
        float value;
        bool valid;
    };
    // Only Equal and NotEqual use the tolerance. 0.995 counts as equal to 1 and is also less than
    // 1, and 0.999 fails GreaterThanOrEqual although Equal would accept it. So an order test must
    // not be built by joining it with the tolerant equality.
    const Case cases[] = {
        {T::Equal, 1.005f, true},
        {T::Equal, 0.995f, true},
        {T::Equal, 1.02f, false},
        {T::NotEqual, 1.005f, false},
        {T::NotEqual, 1.02f, true},
        {T::LessThan, 0.999f, true},
        {T::LessThan, 1.0f, false},
        {T::LessThan, 0.995f, true},
        {T::GreaterThan, 1.005f, true},
        {T::GreaterThan, 1.0f, false},
        {T::GreaterThanOrEqual, 1.0f, true},
        {T::GreaterThanOrEqual, 0.999f, false},
        {T::LessThanOrEqual, 1.0f, true},
        {T::LessThanOrEqual, 1.001f, false},
        {kUnknown, 1.0f, false},
    };
    FloatCondition c;  // comparedTo 1, default tolerance 0.01
    c.comparedTo = 1.0f;
    EXPECT_FLOAT_EQ(c.maxDifferenceForEquality, 0.01f);
    for (const Case& k : cases) {
        c.type = k.type;
        EXPECT_EQ(c.IsValid(k.value), k.valid) << static_cast<int>(k.type) << " " << k.value;
    }
    for (int type = 0; type <= 5; ++type) {
        c.type = static_cast<ValueComparisonType>(type);
        // NaN fails NotEqual too, although NaN != 1 is true in C++. NotEqual therefore has to ask
        // whether the difference is greater than the tolerance, which is false for NaN. Writing it
        // as the negation of Equal would turn this result into true.
        EXPECT_FALSE(c.IsValid(kNaN)) << type;
    }
}

TEST(ConditionTest, PercentageTestsTheRatioOfTheTotal) {
    PercentageCondition c;
    c.totalValue = 200;
    c.type = T::LessThanOrEqual;
    c.comparedTo = 0.25f;
    EXPECT_TRUE(c.IsValid(50));
    // 50 / 200 is exactly 0.25 and passes, while 51 / 200 = 0.255 is above the limit.
    EXPECT_FALSE(c.IsValid(51));
    c.type = T::Equal;
    EXPECT_TRUE(c.IsValid(51));  // 0.255 is within the default 0.01 of 0.25
    // 53 / 200 = 0.265 is 0.015 away from 0.25 and so outside the tolerance.
    EXPECT_FALSE(c.IsValid(53));
    c.type = kUnknown;
    EXPECT_FALSE(c.IsValid(50));
}

TEST(ConditionTest, PercentageOfAZeroTotalFollowsFloatingPointRules) {
    struct Case {
        ValueComparisonType type;
        bool nonZero;  // 5 / 0 = +infinity against 1
        bool zero;     // 0 / 0 = NaN: every test false
    };
    const Case cases[] = {
        {T::Equal, false, false},
        {T::NotEqual, true, false},
        {T::LessThan, false, false},
        {T::GreaterThan, true, false},
        {T::GreaterThanOrEqual, true, false},
        {T::LessThanOrEqual, false, false},
    };
    PercentageCondition c;
    c.comparedTo = 1.0f;
    // The default total is 0, so the table below divides by zero without setting anything up. A
    // guard that returned early for a zero total would change the rows where infinity is expected
    // to pass.
    ASSERT_EQ(c.totalValue, 0.0f);
    for (const Case& k : cases) {
        c.type = k.type;
        EXPECT_EQ(c.IsValid(5), k.nonZero) << static_cast<int>(k.type);
        EXPECT_EQ(c.IsValid(0), k.zero) << static_cast<int>(k.type);
    }
    c.comparedTo = kInf;
    c.type = T::GreaterThanOrEqual;
    // 5 / 0 is infinity, and infinity >= infinity holds when the two are compared directly. A test
    // based on their difference would fail, because infinity minus infinity is NaN.
    EXPECT_TRUE(c.IsValid(5));
}

class StringConditionTest : public ::testing::Test {
protected:
    // The current culture is static state, so it is fixed here to keep the results independent of
    // the machine's settings. TearDown resets it, which stops the Turkish culture of one test from
    // reaching the next.
    void SetUp() override { ASSERT_TRUE(platform::Culture::SetCurrent("en-US")); }
    void TearDown() override { platform::Culture::ResetForTests(); }

    // The mode is a plain number so that tests can loop over 0 to 5. It follows the order of the
    // byMode columns below, and the cast relies on the enum having the same order.
    static bool Matches(std::string value, std::string comparedTo, int mode) {
        StringCondition c;
        c.comparedTo = std::move(comparedTo);
        c.type = static_cast<StringComparison>(mode);
        return c.IsValid(value);
    }
};

TEST_F(StringConditionTest, EachModeComparesAsNamed) {
    struct Case {
        const char* value;
        const char* comparedTo;
        bool byMode[6];  // current, current ignoring case, invariant, invariant ignoring case, ordinal,
                         // ordinal ignoring case
    };
    // Each of the six rows runs in all six modes. Upper and lower case differ only in modes 0, 2
    // and 4, and an extra letter fails every mode.
    const Case cases[] = {
        {"drone", "drone", {true, true, true, true, true, true}},
        {"drone", "DRONE", {false, true, false, true, false, true}},
        {"drone", "drones", {false, false, false, false, false, false}},
        {"", "", {true, true, true, true, true, true}},
        // Precomposed "é" against "e" + combining acute: the same text to a culture, other bytes.
        {"caf\xC3\xA9", "cafe\xCC\x81", {true, true, true, true, false, false}},
        // Accents are never ignored.
        {"cafe", "caf\xC3\xA9", {false, false, false, false, false, false}},
    };
    for (const Case& k : cases)
        for (int mode = 0; mode < 6; ++mode)
            EXPECT_EQ(Matches(k.value, k.comparedTo, mode), k.byMode[mode])
                << "'" << k.value << "' vs '" << k.comparedTo << "' in mode " << mode;
}

TEST_F(StringConditionTest, CultureModesUseTheCurrentCulture) {
    ASSERT_TRUE(platform::Culture::SetCurrent("tr-TR"));
    // In Turkish "I" is the capital of dotless "ı", not of "i".
    EXPECT_FALSE(Matches("i", "I", 1));
    EXPECT_TRUE(Matches("i", "I", 3));
    EXPECT_TRUE(Matches("i", "I", 5));
}

TEST_F(StringConditionTest, AbsentTextEqualsOnlyAbsentText) {
    for (int mode = 0; mode < 6; ++mode) {
        const auto m = static_cast<StringComparison>(mode);
        // TextsEqual returns an optional, so the result is compared with true instead of being
        // used as a condition. An optional that holds false would itself count as true in a
        // condition.
        EXPECT_EQ(StringCondition::TextsEqual(std::nullopt, std::nullopt, m), true) << mode;
        EXPECT_EQ(StringCondition::TextsEqual(std::nullopt, "", m), false) << mode;
        EXPECT_EQ(StringCondition::TextsEqual("", std::nullopt, m), false) << mode;
    }
    StringCondition c;  // compares with an empty, present text
    EXPECT_FALSE(c.IsValid(std::nullopt));
    EXPECT_TRUE(c.IsValid(std::string()));
}

TEST_F(StringConditionTest, AModeOutsideTheSixCannotBeEvaluated) {
    StringCondition c;
    EXPECT_TRUE(c.CanEvaluate());
    // These are the values just below and just above the valid range, and one far outside it.
    for (int mode : {-1, 6, 42}) {
        c.type = static_cast<StringComparison>(mode);
        EXPECT_FALSE(c.CanEvaluate()) << mode;
        // IsValid can only answer true or false, so an unusable mode looks like a mismatch.
        // CanEvaluate is what tells the two apart.
        EXPECT_FALSE(c.IsValid(std::string())) << mode;
        // The mode is judged before the texts. Two absent texts are equal in every valid mode, yet
        // here the answer is an empty optional and not true.
        EXPECT_EQ(StringCondition::TextsEqual(std::nullopt, std::nullopt, c.type), std::nullopt) << mode;
    }
}

}  // namespace
