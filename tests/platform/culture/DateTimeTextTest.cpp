/*
 * Checks that date-times are written in a culture's short form with seconds and read back to the
 * same value. Tables fix the exact pattern and text for a few cultures, while the round-trip tests
 * cover many more by passing the formatter's output to the parser. Other tests give the parser
 * damaged, foreign or overlong text and expect an empty result. Most calls name their culture; one
 * test leaves it out and so depends on the current culture, which its fixture resets.
 */
#include "platform/culture/DateTimeText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Omitted time parts mean midnight, so At(1970, 1, 1) is 00:00:00 on that day. The parts must form
// a real date, since the result is unwrapped without a check.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return LocalDateTime::FromParts(year, month, day, hour, minute, second).value();
}

// The name must be readable, since the result is unwrapped directly; "C" gives the invariant
// culture.
Culture Named(const char* name) {
    return Culture::FromName(name).value();
}

// Needed only by the test that sets the current culture; the others pass a culture explicitly.
class DateTimeTextTest : public testing::Test {
protected:
    void SetUp() override { Culture::ResetForTests(); }
    void TearDown() override { Culture::ResetForTests(); }
};

struct FormCase {
    const char* culture;
    const char* pattern;
    const char* text;  // of 2026-12-22 18:41:19
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << '"';
}

class GeneralForm : public testing::TestWithParam<FormCase> {};

// The parser gets the text from the table, not the formatter's output, so a mistake that cancels
// out between the two directions still shows. An empty parse result compares unequal to the
// expected time.
TEST_P(GeneralForm, IsShortDateThenTimeWithSeconds) {
    const FormCase& c = GetParam();
    const Culture culture = Named(c.culture);
    EXPECT_EQ(DateTimePattern(culture), c.pattern);
    EXPECT_EQ(FormatDateTime(At(2026, 12, 22, 18, 41, 19), culture), c.text);
    EXPECT_EQ(ParseDateTime(c.text, culture), At(2026, 12, 22, 18, 41, 19));
}

// Day 22 cannot be a month and hour 18 does not exist on a twelve-hour clock, so a swapped order
// or a wrong hour letter changes the text: "h" gives 6 with a day period, "H" gives 18.
INSTANTIATE_TEST_SUITE_P(Table, GeneralForm,
                         testing::Values(FormCase{"en-US", "M/d/yyyy h:mm:ss a", "12/22/2026 6:41:19 PM"},
                                         FormCase{"de-DE", "dd.MM.yyyy HH:mm:ss", "22.12.2026 18:41:19"},
                                         FormCase{"ja-JP", "yyyy/MM/dd H:mm:ss", "2026/12/22 18:41:19"},
                                         FormCase{"C", "MM/dd/yyyy HH:mm:ss", "12/22/2026 18:41:19"},
                                         FormCase{"en-GB", "dd/MM/yyyy HH:mm:ss", "22/12/2026 18:41:19"},
                                         FormCase{"ko-KR", "yyyy. M. d. a h:mm:ss",
                                                  "2026. 12. 22. 오후 6:41:19"}));

class RoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, ReadsBackEverySecondItWrites) {
    const Culture culture = Named(GetParam());
    // Besides the zone cases below, the values cover single-digit parts, a leap day, midnight and
    // noon, and the last second before each of them.
    for (const LocalDateTime t :
         {At(2026, 12, 22, 18, 41, 19), At(2026, 1, 2, 3, 4, 5), At(2024, 2, 29, 0, 0, 0),
          At(2024, 2, 29, 12, 0, 0), At(2025, 7, 1, 23, 59, 59), At(2000, 1, 1, 0, 0, 1), At(1970, 1, 1),
          At(2099, 12, 31, 11, 59, 59),
          // Times that daylight saving skips or repeats in the US and in Europe: a zone would shift them.
          At(2026, 3, 8, 2, 30, 0), At(2026, 3, 29, 2, 30, 0), At(2026, 11, 1, 1, 30, 0),
          At(2026, 10, 25, 2, 30, 0)}) {
        const std::string text = FormatDateTime(t, culture);
        EXPECT_EQ(ParseDateTime(text, culture), t) << text;
    }
}

// Only the round trip is required here, not a certain text, so cultures with other digits or
// calendars can take part. The last name asks for the Japanese calendar, which counts years by
// era.
INSTANTIATE_TEST_SUITE_P(Cultures, RoundTrip,
                         testing::Values("en-US", "de-DE", "ja-JP", "C", "en-GB", "fr-FR", "tr-TR", "ru-RU",
                                         "zh-CN", "ko-KR", "hi-IN", "ar-EG", "th-TH", "fa-IR", "es-MX",
                                         "ja-JP-u-ca-japanese"));

TEST(DateTimeText, EveryAvailableCultureReadsBackItsOwnText) {
    const std::vector<Culture> cultures = Culture::Available();
    // Keeps the loop from passing merely because the list is empty or nearly so.
    ASSERT_GT(cultures.size(), 100u);
    for (const Culture& culture : cultures) {
        // An evening hour, midnight and half past noon: the hours at which a twelve-hour pattern
        // goes wrong if its day period is lost or misread.
        for (const LocalDateTime t :
             {At(2026, 12, 22, 18, 41, 19), At(2026, 3, 4, 0, 0, 0), At(2025, 7, 1, 12, 30, 5)}) {
            const std::string text = FormatDateTime(t, culture);
            EXPECT_EQ(ParseDateTime(text, culture), t) << culture.name() << ": " << text;
        }
    }
}

// In ICU patterns "B" stands for flexible periods such as "in the morning", and "a" for the plain
// AM/PM marker. The pattern must not contain the former, and 18:41 is written with the PM marker
// directly before the hour.
TEST(DateTimeText, FlexibleDayPeriodsBecomeTheAmPmMarker) {
    const Culture taiwan = Named("zh-TW");
    EXPECT_EQ(DateTimePattern(taiwan).find('B'), std::string::npos) << DateTimePattern(taiwan);
    EXPECT_EQ(FormatDateTime(At(2026, 12, 22, 18, 41, 19), taiwan), "2026/12/22 下午6:41:19");
}

TEST(DateTimeText, ExtremeDatesRoundTripInGregorianCultures) {
    // Proleptic Gregorian and four-digit years all the way: no Julian switch in 1582, no two-digit
    // year window.
    for (const char* name : {"en-US", "de-DE", "ja-JP", "C"}) {
        SCOPED_TRACE(name);
        const Culture culture = Named(name);
        // 10 October 1582 lies in the ten days that the change from the Julian to the Gregorian
        // calendar skipped, so a calendar with that switch could not return it unchanged. Year 26
        // would come back as 2026 if a two-digit window applied.
        for (const LocalDateTime t : {LocalDateTime::Min(), LocalDateTime::Max(), At(26, 3, 4, 5, 6, 7),
                                      At(1582, 10, 10, 10, 10, 10), At(999, 12, 31, 23, 59, 59)}) {
            const std::string text = FormatDateTime(t, culture);
            EXPECT_EQ(ParseDateTime(text, culture), t) << text;
        }
    }
    // Exact texts as well, because a round trip alone would not notice a year written without its
    // leading zeros.
    EXPECT_EQ(FormatDateTime(At(26, 3, 4, 5, 6, 7), Named("de-DE")), "04.03.0026 05:06:07");
    EXPECT_EQ(FormatDateTime(At(1582, 10, 10), Culture::Invariant()), "10/10/1582 00:00:00");
}

// On a twelve-hour clock 12 stands for zero: 12:00:00 AM is hour 0, and 12:30:00 PM is hour 12,
// not 24.
TEST(DateTimeText, NoonAndMidnightInTwelveHourCultures) {
    const Culture us = Named("en-US");
    EXPECT_EQ(FormatDateTime(At(2026, 3, 14, 0, 0, 0), us), "3/14/2026 12:00:00 AM");
    EXPECT_EQ(FormatDateTime(At(2026, 3, 14, 12, 0, 0), us), "3/14/2026 12:00:00 PM");
    EXPECT_EQ(ParseDateTime("3/14/2026 12:00:00 AM", us), At(2026, 3, 14, 0, 0, 0));
    EXPECT_EQ(ParseDateTime("3/14/2026 12:30:00 PM", us), At(2026, 3, 14, 12, 30, 0));
}

TEST(DateTimeText, TextOfAnotherCultureFailsOrNamesAnotherDay) {
    const Culture us = Named("en-US");
    const Culture de = Named("de-DE");
    const Culture ja = Named("ja-JP");
    const Culture gb = Named("en-GB");
    const Culture invariant = Culture::Invariant();
    const LocalDateTime t = At(2026, 12, 22, 18, 41, 19);

    // US text separates the date with slashes and German text with dots, so neither parser gets
    // past the first separator of the other.
    EXPECT_FALSE(ParseDateTime(FormatDateTime(t, us), de));
    EXPECT_FALSE(ParseDateTime(FormatDateTime(t, de), us));
    EXPECT_FALSE(ParseDateTime(FormatDateTime(t, ja), de));
    EXPECT_FALSE(ParseDateTime(FormatDateTime(t, us), invariant));  // the day period is left over
    EXPECT_FALSE(ParseDateTime(FormatDateTime(t, invariant), us));  // 18 is not an hour of 1-12

    // Same form, other order of day and month: 4 March in one, 3 April in the other.
    const LocalDateTime march = At(2026, 3, 4, 10, 0, 0);
    const std::string text = FormatDateTime(march, invariant);
    EXPECT_EQ(text, "03/04/2026 10:00:00");
    // Reading succeeds with the wrong day. When both numbers are at most 12, the parser cannot
    // tell that the text came from another culture, so callers must keep text and culture
    // together.
    EXPECT_EQ(ParseDateTime(text, gb), At(2026, 4, 3, 10, 0, 0));
}

struct MalformedCase {
    const char* culture;
    const char* text;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << '"';
}

class MalformedDateTime : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDateTime, GivesNothing) {
    const MalformedCase& c = GetParam();
    EXPECT_FALSE(ParseDateTime(c.text, Named(c.culture))) << c.text;
}

// The rows cover blank text, a missing date, time or seconds, leftovers after a complete value,
// and parts out of range. Dates are checked against the calendar, so 2/29/2027 fails because 2027
// is no leap year, and nothing rolls over: second 60 and hour 24 are refused. Years 0, -5 and
// 10000 are refused too, as are fractions of a second and the ISO form.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedDateTime,
    testing::Values(
        MalformedCase{"en-US", ""}, MalformedCase{"en-US", "   "}, MalformedCase{"en-US", "garbage"},
        MalformedCase{"en-US", "12/22/2026"}, MalformedCase{"en-US", "6:41:19 PM"},
        MalformedCase{"en-US", "12/22/2026 6:41 PM"}, MalformedCase{"en-US", "12/22/2026 6:41:19 PM extra"},
        MalformedCase{"en-US", "12/22/2026 6:41:19 PM 6:41:19 PM"},
        MalformedCase{"en-US", "13/22/2026 6:41:19 PM"}, MalformedCase{"en-US", "2/30/2026 6:41:19 PM"},
        MalformedCase{"en-US", "2/29/2027 6:41:19 PM"}, MalformedCase{"en-US", "12/22/2026 13:41:19 PM"},
        MalformedCase{"en-US", "12/22/2026 6:61:19 PM"}, MalformedCase{"en-US", "12/22/2026 6:41:60 PM"},
        MalformedCase{"en-US", "12-22-2026 6:41:19 PM"}, MalformedCase{"en-US", "\xFF\xFE\xFD"},
        MalformedCase{"de-DE", "31.04.2026 10:00:00"}, MalformedCase{"de-DE", "22.12.2026 24:00:00"},
        MalformedCase{"de-DE", "22.12.10000 10:00:00"}, MalformedCase{"de-DE", "22.12.0000 10:00:00"},
        MalformedCase{"de-DE", "22.12.-5 10:00:00"}, MalformedCase{"C", "12/22/2026 18:41:19.5"},
        MalformedCase{"C", "2026-12-22T18:41:19"}));

TEST(DateTimeText, OneCultureServesManyThreads) {
    const Culture de = Named("de-DE");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The counter
        // and the culture are captured by reference and stay alive until the joins below.
        threads.emplace_back([&wrong, &de, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread works on its own stretch of time: thread 1 starts at minute 100000,
                // while thread 0 ends at 199 * 97 = 19303. The largest offset is 319303 minutes,
                // about 221 days, so all times stay within 2026.
                const LocalDateTime time = At(2026, 1, 1).AddMinutes(t * 100000 + i * 97);
                // Failures are added to an atomic counter and checked once after the joins,
                // instead of being reported from the threads.
                wrong += ParseDateTime(FormatDateTime(time, de), de) == time ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST(DateTimeText, RefusesOverlongText) {
    // 19 characters of valid text, 1000 blanks and an "x" make 1020 characters. A parser that cut
    // the text to a fixed length would lose the "x" and accept the rest.
    const std::string longText = "12/22/2026 18:41:19" + std::string(1000, ' ') + "x";
    EXPECT_FALSE(ParseDateTime(longText, Culture::Invariant()));
}

TEST(DateTimeText, IgnoresSurroundingWhiteSpace) {
    EXPECT_EQ(ParseDateTime(" 22.12.2026 18:41:19\n", Named("de-DE")), At(2026, 12, 22, 18, 41, 19));
}

TEST_F(DateTimeTextTest, DefaultsToTheCurrentCultureForTime) {
    const LocalDateTime t = At(2026, 12, 22, 18, 41, 19);
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(FormatDateTime(t), "22.12.2026 18:41:19");
    EXPECT_EQ(ParseDateTime("22.12.2026 18:41:19"), t);

    // A text saved under one culture does not read back after the device's language changed.
    ASSERT_TRUE(Culture::SetCurrent("en-US"));
    const std::string saved = FormatDateTime(t);
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    // The saved text is "12/22/2026 6:41:19 PM", which the German form cannot read. Stored text
    // therefore needs a fixed culture.
    EXPECT_FALSE(ParseDateTime(saved));
}

}  // namespace
}  // namespace platform
