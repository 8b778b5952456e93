/*
 * Checks how integers and decimals are written with a culture's separators and read back. Tables
 * fix exact texts for chosen cultures, and two further tests send values through the formatter and
 * the parser, one of them for every available culture. The rest covers what is refused: a number
 * of decimals outside the range throws, while unreadable text gives an empty result. Every call
 * names its culture, so no current culture has to be set or reset.
 */
#include "platform/culture/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

Culture Named(const char* name) {
    return Culture::FromName(name).value();
}

// The grouped and ungrouped texts of one value; both must read back to it.
struct IntegerCase {
    const char* culture;
    std::int64_t value;
    const char* grouped;
    const char* ungrouped;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << c.culture << ' ' << c.value;
}

class IntegerText : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerText, FormatsAndReadsBack) {
    const IntegerCase& c = GetParam();
    const Culture culture = Named(c.culture);
    EXPECT_EQ(FormatNumber(c.value, culture, NumberGrouping::On), c.grouped);
    EXPECT_EQ(FormatNumber(c.value, culture, NumberGrouping::Off), c.ungrouped);
    EXPECT_EQ(ParseInteger(c.grouped, culture), c.value);
    EXPECT_EQ(ParseInteger(c.ungrouped, culture), c.value);
    // Near the int64 limits a double cannot hold every integer: the maximum becomes 2^63. The
    // expected value goes through the same rounding, so exact comparison still works.
    EXPECT_EQ(ParseNumber(c.ungrouped, culture), static_cast<double>(c.value));
}

// Separators and group sizes both depend on the culture: French groups with a narrow no-break
// space (U+202F), and Hindi has three digits in the last group and two in those before it, so
// 1234567 becomes 12,34,567. The smallest int64 is included because its magnitude is one more than
// the largest positive value, so it cannot be handled by negating a positive one.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerText,
    testing::Values(IntegerCase{"en-US", 1234567, "1,234,567", "1234567"},
                    IntegerCase{"de-DE", 1234567, "1.234.567", "1234567"},
                    IntegerCase{"C", 1234567, "1,234,567", "1234567"},
                    IntegerCase{"fr-FR", 1234567, "1\u202F234\u202F567", "1234567"},
                    IntegerCase{"hi-IN", 1234567, "12,34,567", "1234567"},
                    IntegerCase{"es-ES", 1234, "1.234", "1234"},  // grouped even with four digits
                    IntegerCase{"en-US", -42, "-42", "-42"}, IntegerCase{"en-US", 0, "0", "0"},
                    IntegerCase{"en-US", std::numeric_limits<std::int64_t>::max(),
                                "9,223,372,036,854,775,807", "9223372036854775807"},
                    IntegerCase{"en-US", std::numeric_limits<std::int64_t>::min(),
                                "-9,223,372,036,854,775,808", "-9223372036854775808"}));

struct DecimalCase {
    const char* culture;
    double value;
    int decimals;
    const char* text;
};

void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.culture << ' ' << c.value << " with " << c.decimals << " decimals";
}

class DecimalText : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, FormatsWithFixedDecimals) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.decimals, Named(c.culture)), c.text);
}

// Ties round away from zero and are judged by the decimal digits of the value, not by its binary
// form: the double nearest 1.005 lies slightly below it, yet two decimals give 1.01. The sign is
// settled after rounding, so -0.001 becomes "0.00" while -0.005 becomes "-0.01".
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalText,
    testing::Values(DecimalCase{"en-US", 1234.5, 2, "1,234.50"}, DecimalCase{"de-DE", 1234.5, 2, "1.234,50"},
                    DecimalCase{"C", 1234.5, 1, "1,234.5"},
                    DecimalCase{"en-US", 2.5, 0, "3"},  // half away from zero
                    DecimalCase{"en-US", -2.5, 0, "-3"}, DecimalCase{"en-US", 0.125, 2, "0.13"},
                    DecimalCase{"en-US", 1.005, 2, "1.01"}, DecimalCase{"en-US", 0.1, 3, "0.100"},
                    DecimalCase{"en-US", 1e6, 0, "1,000,000"},
                    DecimalCase{"en-US", -0.0, 2, "0.00"},  // no sign on zero
                    DecimalCase{"en-US", -0.001, 2, "0.00"}, DecimalCase{"en-US", -0.005, 2, "-0.01"}));

TEST(NumberText, UngroupedDecimalsAndTheirRoundTrip) {
    for (const char* name : {"en-US", "de-DE", "fr-FR", "ja-JP", "ar-EG", "C"}) {
        SCOPED_TRACE(name);
        const Culture culture = Named(name);
        // These values end in halves or quarters, which a double holds exactly and two decimals
        // write in full, so the round trip can be compared with plain equality.
        for (const double value : {0.0, 0.5, -1234.75, 98765.25, 1e9 + 0.5}) {
            for (const NumberGrouping grouping : {NumberGrouping::On, NumberGrouping::Off}) {
                const std::string text = FormatNumber(value, 2, culture, grouping);
                EXPECT_EQ(ParseNumber(text, culture), value) << text;
            }
        }
    }
    EXPECT_EQ(FormatNumber(1234.5, 2, Named("de-DE"), NumberGrouping::Off), "1234,50");
}

TEST(NumberText, EveryAvailableCultureReadsBackItsOwnNumbers) {
    for (const Culture& culture : Culture::Available()) {
        for (const NumberGrouping grouping : {NumberGrouping::On, NumberGrouping::Off}) {
            // Zero, a negative and a positive value with several groups bring in each culture's
            // own digits, minus sign and group separator.
            for (const std::int64_t value :
                 {std::int64_t{0}, std::int64_t{-1234567}, std::int64_t{987654321}}) {
                const std::string text = FormatNumber(value, culture, grouping);
                EXPECT_EQ(ParseInteger(text, culture), value) << culture.name() << ": " << text;
            }
            // Again multiples of a quarter, so two decimals lose nothing.
            for (const double value : {-1234.5, 0.25, 1e7 + 0.75}) {
                const std::string text = FormatNumber(value, 2, culture, grouping);
                EXPECT_EQ(ParseNumber(text, culture), value) << culture.name() << ": " << text;
            }
        }
    }
}

// 0 to 15 decimals are accepted. The calls with -1 and 16 lie just outside and throw instead of
// being clamped; 15 is the upper limit and must still work.
TEST(NumberText, DecimalsOutsideTheRangeAreRefused) {
    EXPECT_THROW(FormatNumber(1.0, -1, Culture::Invariant()), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.0, 16, Culture::Invariant()), std::invalid_argument);
    EXPECT_EQ(FormatNumber(1.0, 15, Culture::Invariant(), NumberGrouping::Off), "1.000000000000000");
}

struct ParseCase {
    const char* culture;
    const char* text;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << '"';
}

class UnreadableInteger : public testing::TestWithParam<ParseCase> {};

TEST_P(UnreadableInteger, GivesNothing) {
    EXPECT_FALSE(ParseInteger(GetParam().text, Named(GetParam().culture)));
}

// The whole text has to be an integer: trailing letters, a fraction, an exponent or a second
// number make it unreadable instead of ending the value early. The two long numbers are one past
// the int64 limits and must not wrap or saturate.
INSTANTIATE_TEST_SUITE_P(Table, UnreadableInteger,
                         testing::Values(ParseCase{"en-US", ""}, ParseCase{"en-US", "   "},
                                         ParseCase{"en-US", "abc"}, ParseCase{"en-US", "12abc"},
                                         ParseCase{"en-US", "1.5"}, ParseCase{"en-US", "1e5"},
                                         ParseCase{"en-US", "9223372036854775808"},
                                         ParseCase{"en-US", "-9223372036854775809"},
                                         ParseCase{"de-DE", "1,5"}, ParseCase{"en-US", "1 2"}));

TEST(NumberText, ParsesTheCulturesSeparatorsOnly) {
    EXPECT_EQ(ParseNumber("1,5", Named("de-DE")), 1.5);
    EXPECT_EQ(ParseNumber("1.234,5", Named("de-DE")), 1234.5);
    EXPECT_EQ(ParseNumber("1,234.5", Named("en-US")), 1234.5);
    EXPECT_EQ(ParseNumber(" 42 ", Named("en-US")), 42.0);
    EXPECT_EQ(ParseInteger("-17", Named("en-US")), -17);
    // In US English the dot starts the fraction, so the comma after it cannot be a group
    // separator. The text is refused, not read as 1.234.
    EXPECT_FALSE(ParseNumber("1.234,5", Named("en-US")));
    // Not-a-number and the infinity sign give an empty result, not a special double that callers
    // would have to test for.
    EXPECT_FALSE(ParseNumber("NaN", Named("en-US")));
    EXPECT_FALSE(ParseNumber("\u221E", Named("en-US")));
    EXPECT_FALSE(ParseNumber("1.5.5", Named("en-US")));
}

}  // namespace
}  // namespace platform
