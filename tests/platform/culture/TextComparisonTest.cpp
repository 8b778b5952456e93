/*
 * Checks text equality and ordering under six comparison modes: current culture, invariant culture
 * and ordinal, each with and without regard to case. A table lists the expected equality of a pair
 * for all modes at once, and one parameterized test checks it through both the equality and the
 * ordering function. Further tests cover order, the stored mode numbers, use from several threads
 * and embedded NULs. The culture modes read the current culture, so tests set it first and the
 * fixture resets it.
 */
#include "platform/culture/TextComparison.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/culture/Culture.h"

namespace platform {
namespace {

// The position of a mode is its stored number and also its column in the equality table, so the
// order must not change.
constexpr std::array kModes = {
    StringComparison::CurrentCulture,   StringComparison::CurrentCultureIgnoreCase,
    StringComparison::InvariantCulture, StringComparison::InvariantCultureIgnoreCase,
    StringComparison::Ordinal,          StringComparison::OrdinalIgnoreCase};

class TextComparisonTest : public testing::Test {
protected:
    void SetUp() override { Culture::ResetForTests(); }
    void TearDown() override { Culture::ResetForTests(); }
};

// One pair of texts with its expected equality in each mode, in the order of kModes.
struct EqualityCase {
    const char* culture;  // the current culture
    const char* a;
    const char* b;
    // Equal under modes 0 to 5.
    std::array<bool, 6> equal;
};

void PrintTo(const EqualityCase& c, std::ostream* out) {
    *out << '[' << c.culture << "] \"" << c.a << "\" vs \"" << c.b << '"';
}

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would add a second such base.
class TextEquality : public TextComparisonTest, public testing::WithParamInterface<EqualityCase> {};

TEST_P(TextEquality, SixModes) {
    const EqualityCase& c = GetParam();
    ASSERT_TRUE(Culture::SetCurrent(c.culture));
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mode " << i);
        EXPECT_EQ(TextEquals(c.a, c.b, kModes[i]), c.equal[i]);
        // Equality must not depend on the order of the arguments.
        EXPECT_EQ(TextEquals(c.b, c.a, kModes[i]), c.equal[i]);
        EXPECT_EQ(TextCompare(c.a, c.b, kModes[i]) == 0, c.equal[i]);
        // Swapping the arguments must flip the sign exactly, and equal texts must give 0 both
        // ways.
        EXPECT_EQ(TextCompare(c.a, c.b, kModes[i]), -TextCompare(c.b, c.a, kModes[i]));
    }
}

// Short names that keep the six columns of the table readable.
constexpr bool T = true;
constexpr bool F = false;

// A row can differ between its culture columns and its invariant ones. With Turkish current, "i"
// and "I" are unequal in the second column but equal in the fourth and sixth, because the
// invariant and ordinal modes ignore the current culture.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEquality,
    testing::Values(
        // Equal under: current culture, ignoring case; invariant, ignoring case; ordinal, ignoring case.
        EqualityCase{"en-US", "hello", "hello", {T, T, T, T, T, T}},
        EqualityCase{"en-US", "", "", {T, T, T, T, T, T}}, EqualityCase{"en-US", "", "a", {F, F, F, F, F, F}},
        EqualityCase{"en-US", "a", "A", {F, T, F, T, F, T}},
        EqualityCase{"en-US", "Hello World", "hELLO wORLD", {F, T, F, T, F, T}},
        // "ß" is not "ss" in any mode, but it is the small letter of "ẞ".
        EqualityCase{"en-US", "strasse", "Straße", {F, F, F, F, F, F}},
        EqualityCase{"de-DE", "STRASSE", "strasse", {F, T, F, T, F, T}},
        EqualityCase{"de-DE", "STRAẞE", "straße", {F, T, F, T, F, T}},
        EqualityCase{"en-US", "résumé", "resume", {F, F, F, F, F, F}},
        EqualityCase{"en-US", "RÉSUMÉ", "résumé", {F, T, F, T, F, T}},
        // Precomposed and decomposed é are canonically equivalent.
        EqualityCase{"en-US", "r\u00E9sum\u00E9", "re\u0301sume\u0301", {T, T, T, T, F, F}},
        // Kelvin sign: canonically K, and folds to k.
        EqualityCase{"en-US", "\u212A", "k", {F, T, F, T, F, T}},
        EqualityCase{"en-US", "\u212A", "K", {T, T, T, T, F, T}},
        // Dotted and dotless i: one letter pair in Turkish (ı/I, i/İ), another everywhere else.
        EqualityCase{"tr-TR", "i", "I", {F, F, F, T, F, T}},
        EqualityCase{"tr-TR", "\u0131", "I", {F, T, F, F, F, F}},
        EqualityCase{"tr-TR", "i", "\u0130", {F, T, F, F, F, F}},
        EqualityCase{"tr-TR", "KIRMIZI", "kırmızı", {F, T, F, F, F, F}},
        EqualityCase{"en-US", "i", "I", {F, T, F, T, F, T}},
        EqualityCase{"en-US", "\u0131", "I", {F, F, F, F, F, F}},
        // Ill-formed UTF-8: ordinal modes keep the bytes apart.
        EqualityCase{"en-US", "A\xFF", "a\xFF", {F, T, F, T, F, T}},
        EqualityCase{"en-US", "\xFF", "\xFE", {T, T, T, T, F, F}}));

TEST_F(TextComparisonTest, OrdersByCultureOrByCodePoint) {
    ASSERT_TRUE(Culture::SetCurrent("en-US"));
    // Culture modes put letters in alphabetical order; ordinal puts every capital before "a".
    EXPECT_EQ(TextCompare("B", "a", StringComparison::CurrentCulture), 1);
    EXPECT_EQ(TextCompare("B", "a", StringComparison::InvariantCultureIgnoreCase), 1);
    // By code point "B" is 0x42 and "a" is 0x61, so the capital comes first. Once case is ignored,
    // as in the next line, the letters decide and the result turns round.
    EXPECT_EQ(TextCompare("B", "a", StringComparison::Ordinal), -1);
    EXPECT_EQ(TextCompare("B", "a", StringComparison::OrdinalIgnoreCase), 1);
    // A text sorts before its own extension, and the result is exactly -1, not a difference in
    // length or bytes.
    EXPECT_EQ(TextCompare("apple", "apples", StringComparison::Ordinal), -1);
    EXPECT_EQ(TextCompare("APPLES", "apple", StringComparison::OrdinalIgnoreCase), 1);
    // Code point order, not UTF-16 order: U+FF61 comes before U+10000.
    EXPECT_EQ(TextCompare("\uFF61", "\U00010000", StringComparison::Ordinal), -1);
    // In UTF-16 U+10000 starts with the unit 0xD800, which is below 0xFF61, so comparing units
    // would reverse this result.
    EXPECT_EQ(TextCompare("\uFF61", "\U00010000", StringComparison::OrdinalIgnoreCase), -1);
}

TEST_F(TextComparisonTest, CurrentCultureDecidesTheOrder) {
    // "ä" is a letter after "z" in Swedish and an "a" with a mark in German.
    ASSERT_TRUE(Culture::SetCurrent("sv-SE"));
    EXPECT_EQ(TextCompare("\u00E4", "z", StringComparison::CurrentCulture), 1);
    // The invariant order stays the same while Swedish is current.
    EXPECT_EQ(TextCompare("\u00E4", "z", StringComparison::InvariantCulture), -1);
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(TextCompare("\u00E4", "z", StringComparison::CurrentCulture), -1);
}

TEST_F(TextComparisonTest, ModesAreNumberedAsStored) {
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ToStringComparison(i), kModes[static_cast<std::size_t>(i)]);
    }
    // -1 and 6 are the nearest numbers outside the range; a stored value that names no mode gives
    // nothing instead of a default.
    EXPECT_FALSE(ToStringComparison(-1));
    EXPECT_FALSE(ToStringComparison(6));
    // The texts are equal here, so the mode has to be checked before any shortcut for identical
    // text.
    EXPECT_THROW(TextEquals("a", "a", static_cast<StringComparison>(6)), std::invalid_argument);
    EXPECT_THROW(TextCompare("a", "b", static_cast<StringComparison>(-1)), std::invalid_argument);
}

TEST_F(TextComparisonTest, CollatorsAreSharedSafelyBetweenThreads) {
    // Set before the threads start, so all of them see the same current culture.
    ASSERT_TRUE(Culture::SetCurrent("tr-TR"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 500; ++i) {
                // Turkish and invariant rules give opposite answers for these pairs, so a collator
                // mixed up between modes or threads would be counted as wrong.
                wrong += TextEquals("\u0131", "I", StringComparison::CurrentCultureIgnoreCase) ? 0 : 1;
                wrong += TextEquals("i", "I", StringComparison::InvariantCultureIgnoreCase) ? 0 : 1;
                wrong += TextCompare("a", "B", StringComparison::CurrentCulture) == -1 ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(TextComparisonTest, EmbeddedNulIsPartOfTheText) {
    using namespace std::string_literals;
    // The s suffix keeps all three characters; a plain literal converted to a string would end at
    // the NUL and equal "a".
    const std::string withNul = "a\0b"s;
    EXPECT_FALSE(TextEquals(withNul, "a", StringComparison::Ordinal));
    EXPECT_FALSE(TextEquals(withNul, "a", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(TextEquals(withNul, "A\0B"s, StringComparison::OrdinalIgnoreCase));
}

}  // namespace
}  // namespace platform
