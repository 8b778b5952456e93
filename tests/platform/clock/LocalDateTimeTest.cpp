/*
 * Checks a calendar date and time without a time zone, stored to the second, against tables and
 * against its own arithmetic. FromParts and FromSecondsSinceEpoch return an empty optional for
 * values outside the range, while the Add methods throw. The At helper turns known good parts into
 * a value, so the tables and tests can write dates directly. Conversions are checked in both
 * directions, since an error made the same way twice would otherwise go unseen.
 */
#include "platform/clock/LocalDateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

// Throws on a mistyped date, since it must return a value and is also called outside test bodies,
// in the MinutesCase table.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto t = LocalDateTime::FromParts(year, month, day, hour, minute, second);
    if (!t) {
        throw std::invalid_argument("test date out of range");
    }
    return *t;
}

struct PartsCase {
    int year, month, day, hour, minute, second;
    // Whether FromParts should return a value for these parts.
    bool valid;
};

// GoogleTest finds this by the argument's type and uses it to show a failing row as a date, which
// is why it sits in the same namespace as PartsCase.
void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':' << c.second;
}

class LocalDateTimeParts : public testing::TestWithParam<PartsCase> {};

TEST_P(LocalDateTimeParts, AcceptsExactlyTheDatesOfTheCalendar) {
    const PartsCase& c = GetParam();
    const auto t = LocalDateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    // Works in both directions: a valid date that is refused and an invalid one that is accepted
    // both fail here. Refused parts have no fields to compare.
    ASSERT_EQ(t.has_value(), c.valid);
    if (t) {
        EXPECT_EQ(t->year(), c.year);
        EXPECT_EQ(t->month(), c.month);
        EXPECT_EQ(t->day(), c.day);
        EXPECT_EQ(t->hour(), c.hour);
        EXPECT_EQ(t->minute(), c.minute);
        EXPECT_EQ(t->second(), c.second);
    }
}

// Most refused rows lie one step beyond a limit: month 0 and 13, hour 24 and -1, minute 60, year 0
// and 10000. Second 60 is refused as well, so leap seconds cannot be expressed.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDateTimeParts,
    testing::Values(PartsCase{2026, 12, 22, 18, 41, 19, true},
                    PartsCase{2024, 2, 29, 0, 0, 0, true},   // leap year
                    PartsCase{2023, 2, 29, 0, 0, 0, false},  // common year
                    PartsCase{2000, 2, 29, 0, 0, 0, true},   // every 400 years
                    PartsCase{1900, 2, 29, 0, 0, 0, false},  // not every 100
                    PartsCase{2026, 4, 31, 0, 0, 0, false}, PartsCase{2026, 1, 31, 23, 59, 59, true},
                    PartsCase{2026, 0, 1, 0, 0, 0, false}, PartsCase{2026, 13, 1, 0, 0, 0, false},
                    PartsCase{2026, 1, 0, 0, 0, 0, false}, PartsCase{2026, 1, 1, 24, 0, 0, false},
                    PartsCase{2026, 1, 1, 0, 60, 0, false}, PartsCase{2026, 1, 1, 0, 0, 60, false},
                    PartsCase{2026, 1, 1, -1, 0, 0, false}, PartsCase{1, 1, 1, 0, 0, 0, true},
                    PartsCase{0, 12, 31, 23, 59, 59, false}, PartsCase{9999, 12, 31, 23, 59, 59, true},
                    PartsCase{10000, 1, 1, 0, 0, 0, false}));

TEST(LocalDateTime, ConsecutiveDaysAreOneDayApartAcrossCenturies) {
    // Walks every day from 1599 to 2401 through the field conversion and back, so an error in the
    // calendar arithmetic at any month, leap day or century boundary shows up.
    LocalDateTime previous = At(1599, 1, 1);
    // The span holds the leap centuries 1600, 2000 and 2400 as well as common ones such as 1700,
    // 1900 and 2100.
    for (int year = 1599; year <= 2401; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const auto t = LocalDateTime::FromParts(year, month, day, 12, 0, 0);
                // Days that a month lacks are skipped. This cannot hide a real day that is wrongly
                // refused, because the next accepted day would then be 172800 seconds after the
                // previous one.
                if (!t) {
                    continue;
                }
                ASSERT_EQ(t->year(), year);
                ASSERT_EQ(t->month(), month);
                ASSERT_EQ(t->day(), day);
                // The first day has no predecessor: previous still holds midnight of that same
                // day, while the loop uses noon, so the difference would be 43200.
                if (!(year == 1599 && month == 1 && day == 1)) {
                    ASSERT_EQ((*t - previous).count(), 86400) << *t;
                }
                // Steps back over each month and year boundary and forward again, which also
                // exercises negative day counts.
                ASSERT_EQ(t->AddDays(-1).AddDays(1), *t);
                previous = *t;
            }
        }
    }
}

TEST(LocalDateTime, CountsSecondsFromTheEpoch) {
    EXPECT_EQ(At(1970, 1, 1).SecondsSinceEpoch(), 0);
    // 20809 full days times 86400 is 1797897600, and 18:41:19 adds 67279 seconds.
    EXPECT_EQ(At(2026, 12, 22, 18, 41, 19).SecondsSinceEpoch(), 1797964879);
    // One second before the epoch must be the last second of the previous day. Division that
    // rounds toward zero would put it on day 0 with a negative time.
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).SecondsSinceEpoch(), -1);
    // The result is an optional; an empty one never equals a value, so this also checks that the
    // conversion succeeded.
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(1797964879), At(2026, 12, 22, 18, 41, 19));
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(-1), At(1969, 12, 31, 23, 59, 59));
}

TEST(LocalDateTime, RangeIsYearOneToYear9999) {
    // A default-constructed value is the start of the range, not the 1970 epoch.
    EXPECT_EQ(LocalDateTime{}, LocalDateTime::Min());
    EXPECT_EQ(LocalDateTime::Min(), At(1, 1, 1));
    EXPECT_EQ(LocalDateTime::Max(), At(9999, 12, 31, 23, 59, 59));
    // One second beyond either end gives an empty optional here, whereas the arithmetic below
    // reports the same overrun by throwing.
    EXPECT_FALSE(LocalDateTime::FromSecondsSinceEpoch(LocalDateTime::Min().SecondsSinceEpoch() - 1));
    EXPECT_FALSE(LocalDateTime::FromSecondsSinceEpoch(LocalDateTime::Max().SecondsSinceEpoch() + 1));

    EXPECT_THROW(LocalDateTime::Max().AddSeconds(1), std::out_of_range);
    EXPECT_THROW(LocalDateTime::Min().AddMinutes(-1), std::out_of_range);
    // This many minutes, or days on the next line, does not even fit 64 bits once converted to
    // seconds. It must throw as well, not wrap round to a plausible date.
    EXPECT_THROW(At(2026, 1, 1).AddMinutes(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    EXPECT_THROW(At(2026, 1, 1).AddDays(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    // The last second is itself reachable: the upper limit is inclusive.
    EXPECT_EQ(LocalDateTime::Max().AddSeconds(-1).AddSeconds(1), LocalDateTime::Max());
}

struct MinutesCase {
    LocalDateTime start;
    std::int64_t minutes;
    LocalDateTime expected;
};

void PrintTo(const MinutesCase& c, std::ostream* out) {
    *out << c.start << " + " << c.minutes << " min";
}

class LocalDateTimeAddMinutes : public testing::TestWithParam<MinutesCase> {};

TEST_P(LocalDateTimeAddMinutes, CarriesIntoHoursDaysMonthsAndYears) {
    const MinutesCase& c = GetParam();
    const LocalDateTime result = c.start.AddMinutes(c.minutes);
    EXPECT_EQ(result, c.expected);
    // Subtraction counts in seconds, hence the factor 60. With the reverse step below, each row
    // checks addition, difference and negation together, and rows with negative minutes run the
    // same checks backwards.
    EXPECT_EQ((result - c.start).count(), c.minutes * 60);
    EXPECT_EQ(result.AddMinutes(-c.minutes), c.start);
}

// Most rows cross one boundary each, so a failure points at the carry that broke. The row over the
// epoch takes the count of seconds from -3600 to 1800. The leap year row adds 366 * 1440 = 527040
// minutes and must land exactly on the next New Year.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDateTimeAddMinutes,
    testing::Values(MinutesCase{At(2026, 3, 14, 8, 0), 720, At(2026, 3, 14, 20, 0)},       // a 12-hour wait
                    MinutesCase{At(2026, 3, 14, 20, 0), 720, At(2026, 3, 15, 8, 0)},       // over midnight
                    MinutesCase{At(2026, 1, 31, 23, 30), 45, At(2026, 2, 1, 0, 15)},       // month end
                    MinutesCase{At(2026, 4, 30, 18, 0, 7), 720, At(2026, 5, 1, 6, 0, 7)},  // 30-day month
                    MinutesCase{At(2026, 12, 31, 23, 59), 1, At(2027, 1, 1, 0, 0)},        // year end
                    MinutesCase{At(2027, 1, 1, 0, 0), -1, At(2026, 12, 31, 23, 59)},       // and back
                    MinutesCase{At(2024, 2, 28, 12, 0), 720, At(2024, 2, 29, 0, 0)},       // onto a leap day
                    MinutesCase{At(2024, 2, 29, 23, 0), 60, At(2024, 3, 1, 0, 0)},         // off it
                    MinutesCase{At(2023, 2, 28, 23, 0), 60, At(2023, 3, 1, 0, 0)},         // no leap day
                    MinutesCase{At(2100, 2, 28, 23, 0), 60, At(2100, 3, 1, 0, 0)},         // century
                    MinutesCase{At(2024, 1, 1, 0, 0), 366 * 1440, At(2025, 1, 1, 0, 0)},   // leap year long
                    MinutesCase{At(1969, 12, 31, 23, 0), 90, At(1970, 1, 1, 0, 30)},       // across the epoch
                    MinutesCase{At(2026, 6, 1, 10, 0), 0, At(2026, 6, 1, 10, 0)}));

TEST(LocalDateTime, SecondsAndHoursAndDurations) {
    const LocalDateTime t = At(2026, 12, 31, 23, 59, 30);
    // 30 + 45 seconds leaves 15 and carries one minute, which rolls over every field up to the
    // year.
    EXPECT_EQ(t.AddSeconds(45), At(2027, 1, 1, 0, 0, 15));
    EXPECT_EQ(t.AddHours(-24), At(2026, 12, 30, 23, 59, 30));
    EXPECT_EQ(t + std::chrono::minutes(1), At(2027, 1, 1, 0, 0, 30));
    EXPECT_EQ(t - std::chrono::hours(1), At(2026, 12, 31, 22, 59, 30));
    // Differences are signed: an earlier time minus a later one is negative.
    EXPECT_EQ(At(2026, 3, 14, 8, 0) - At(2026, 3, 14, 20, 0), std::chrono::hours(-12));
}

TEST(LocalDateTime, OrdersByTime) {
    const LocalDateTime claim = At(2026, 3, 14, 20, 0);
    EXPECT_LT(At(2026, 3, 14, 19, 59, 59), claim);
    EXPECT_GT(At(2026, 3, 15, 0, 0), claim);
    // The year decides although the month, day, hour and minute of the earlier date are all
    // larger.
    EXPECT_LT(At(2025, 12, 31, 23, 59), At(2026, 1, 1, 0, 0));
    EXPECT_LE(claim, claim);
    EXPECT_NE(claim, claim.AddSeconds(1));
}

TEST(LocalDateTime, WeekdayAndIsoText) {
    // Days are numbered from Sunday as 0.
    EXPECT_EQ(At(2026, 12, 22).DayOfWeek(), 2);  // Tuesday
    EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);    // Thursday
    EXPECT_EQ(At(1969, 12, 28).DayOfWeek(), 0);  // Sunday, before the epoch
    // This is 719162 days before the epoch. Counting from Thursday, (4 - 719162) has the remainder
    // -6 in C++, so it takes another 7 to reach Monday, 1.
    EXPECT_EQ(At(1, 1, 1).DayOfWeek(), 1);       // Monday
    EXPECT_EQ(At(2026, 12, 22, 18, 41, 19).ToIsoString(), "2026-12-22T18:41:19");
    // The year is padded to four digits, which also keeps the text in time order when sorted.
    EXPECT_EQ(LocalDateTime::Min().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).ToIsoString(), "1969-12-31T23:59:59");
}

}  // namespace
}  // namespace platform
