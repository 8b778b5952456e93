/*
 * Checks how culture names turn into Culture handles, how environment variables select a culture
 * for a category, and how an override replaces that selection. Two tables drive the parameterized
 * tests; the environment table supplies its own lookup function, so its cases do not depend on the
 * process environment. The other tests compare handles, walk the list of available cultures and
 * change the current culture. That current culture is static state, which is why the fixture
 * resets it before and after a test.
 */
#include "platform/culture/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

class CultureTest : public testing::Test {
protected:
    // Resets on both sides: an override left by earlier code cannot reach this test, and one set
    // here is dropped even when an ASSERT ends the body early.
    void SetUp() override { Culture::ResetForTests(); }
    void TearDown() override { Culture::ResetForTests(); }
};

struct NameCase {
    const char* given;
    const char* canonical;  // null: malformed
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it the struct would show up as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.given << '"';
}

class CultureNames : public testing::TestWithParam<NameCase> {};

TEST_P(CultureNames, ReadsTagsAndPosixNames) {
    const NameCase& c = GetParam();
    const auto culture = Culture::FromName(c.given);
    if (c.canonical == nullptr) {
        // The streamed name is evaluated only when the expectation fails, which is when the
        // optional holds a value to dereference.
        EXPECT_FALSE(culture.has_value()) << culture->name();
        return;
    }
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(culture.has_value());
    EXPECT_EQ(culture->name(), c.canonical);
    EXPECT_EQ(culture->IsInvariant(), std::string(c.canonical).empty());
}

// An encoding or modifier is cut off, underscores become hyphens, letter case is normalized and
// outer blanks are dropped. "C", "POSIX" and "und" give the empty name, while an empty subtag, as
// in "de--DE" or "en-US-", makes the whole name malformed.
INSTANTIATE_TEST_SUITE_P(Table, CultureNames,
                         testing::Values(NameCase{"de-DE", "de-DE"}, NameCase{"de_DE.UTF-8", "de-DE"},
                                         NameCase{"en_US.ISO-8859-1@euro", "en-US"},
                                         NameCase{"EN-us", "en-US"}, NameCase{"zh_Hant_TW", "zh-Hant-TW"},
                                         NameCase{"ja", "ja"}, NameCase{" tr-TR ", "tr-TR"}, NameCase{"", ""},
                                         NameCase{"C", ""}, NameCase{"POSIX", ""}, NameCase{"C.UTF-8", ""},
                                         NameCase{"und", ""}, NameCase{"de--DE", nullptr},
                                         NameCase{"!!", nullptr}, NameCase{"en-US-", nullptr},
                                         NameCase{"x", nullptr}));

TEST_F(CultureTest, SameCultureIsTheSameHandle) {
    EXPECT_EQ(Culture::FromName("de_DE").value(), Culture::FromName("de-DE").value());
    EXPECT_EQ(Culture::FromName("C").value(), Culture::Invariant());
    EXPECT_FALSE(Culture::FromName("de-DE").value() == Culture::FromName("de-AT").value());
    EXPECT_TRUE(Culture::Invariant().IsInvariant());
    EXPECT_EQ(Culture::Invariant().name(), "");
}

TEST_F(CultureTest, AvailableListsIcusCulturesOnceEach) {
    const std::vector<Culture> cultures = Culture::Available();
    ASSERT_FALSE(cultures.empty());
    // Strictly ascending neighbours prove the order and the absence of duplicates in one pass,
    // since two equal names would fail here.
    for (std::size_t i = 1; i < cultures.size(); ++i) {
        EXPECT_LT(cultures[i - 1].name(), cultures[i].name());
    }
    for (const char* name : {"en-US", "de-DE", "ja-JP", "tr-TR"}) {
        EXPECT_NE(std::find(cultures.begin(), cultures.end(), Culture::FromName(name).value()),
                  cultures.end())
            << name;
    }
}

struct EnvironmentCase {
    std::map<std::string, std::string> variables;
    CultureCategory category;
    const char* expected;
};

class CultureEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(CultureEnvironment, FollowsThePosixPrecedence) {
    const EnvironmentCase& c = GetParam();
    // Null stands for an unset variable and "" for one set to nothing. The returned pointer refers
    // to the table's own string, which outlives the call.
    const Culture culture = Culture::FromEnvironment(c.category, [&c](const char* name) -> const char* {
        const auto found = c.variables.find(name);
        return found == c.variables.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(culture.name(), c.expected);
}

using Vars = std::map<std::string, std::string>;
// LC_ALL beats the category's variable, which beats LANG. An empty value counts as unset, so the
// search goes on to LANG, but "C" is an answer and ends it: LC_ALL=C with LANG=en_US gives "". A
// LANG that cannot be read, or no variable at all, gives the invariant culture.
INSTANTIATE_TEST_SUITE_P(
    Table, CultureEnvironment,
    testing::Values(
        EnvironmentCase{Vars{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_TIME", "de_DE"}, {"LANG", "en_US"}},
                        CultureCategory::Time, "fr-FR"},
        EnvironmentCase{Vars{{"LC_TIME", "de_DE"}, {"LANG", "en_US"}}, CultureCategory::Time, "de-DE"},
        EnvironmentCase{Vars{{"LC_TIME", "de_DE"}, {"LANG", "en_US"}}, CultureCategory::Collation, "en-US"},
        EnvironmentCase{Vars{{"LC_COLLATE", "sv_SE"}, {"LANG", "en_US"}}, CultureCategory::Collation,
                        "sv-SE"},
        EnvironmentCase{Vars{{"LC_NUMERIC", "de_CH"}, {"LANG", "en_US"}}, CultureCategory::Numeric, "de-CH"},
        EnvironmentCase{Vars{{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, CultureCategory::General, "ja-JP"},
        EnvironmentCase{Vars{{"LANG", "ja_JP.UTF-8"}}, CultureCategory::Time, "ja-JP"},
        EnvironmentCase{Vars{{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "en_US"}}, CultureCategory::Time,
                        "en-US"},
        EnvironmentCase{Vars{{"LC_ALL", "C"}, {"LANG", "en_US"}}, CultureCategory::Time, ""},
        EnvironmentCase{Vars{{"LANG", "not a locale!"}}, CultureCategory::Time, ""},
        EnvironmentCase{Vars{}, CultureCategory::General, ""}));

TEST_F(CultureTest, OverrideAppliesToEveryCategoryUntilReset) {
    ASSERT_TRUE(Culture::SetCurrent("tr-TR"));
    for (const CultureCategory category : {CultureCategory::General, CultureCategory::Collation,
                                           CultureCategory::Time, CultureCategory::Numeric}) {
        EXPECT_EQ(Culture::Current(category).name(), "tr-TR");
    }

    // A refused name must leave the earlier override in place.
    EXPECT_FALSE(Culture::SetCurrent("not a locale!"));
    EXPECT_EQ(Culture::Current().name(), "tr-TR");

    Culture::SetCurrent(Culture::Invariant());
    EXPECT_TRUE(Culture::Current(CultureCategory::Time).IsInvariant());

    Culture::ResetForTests();
    // The expected culture depends on the machine running the test, so it is worked out from the
    // real environment instead of being written down.
    EXPECT_EQ(
        Culture::Current(CultureCategory::Time),
        Culture::FromEnvironment(CultureCategory::Time, [](const char* name) { return std::getenv(name); }));
}

}  // namespace
}  // namespace platform
