/*
 * Converts between calendar fields and one count of seconds, and does date arithmetic on that
 * count. FromParts checks the fields and turns the date into a day number; the year, month and day
 * getters floor the count to a day and decode it anew on each call. The Add methods share one
 * overflow and range check. Values are built only from counts within years 1 to 9999, so decoding
 * needs no error path.
 */
#include "platform/clock/LocalDateTime.h"

#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMinSeconds = -62135596800;  // 0001-01-01 00:00:00
constexpr std::int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * k + 2) / 5 is the number of days before the k-th month after March: 0, 31, 61 and so
    // on.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil.
constexpr CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    // Division truncates toward zero, so negative days are shifted first: -1 gives era -1, not 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula above: doy 306 gives 10, which is January, and day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Ties the hand-written limits to the conversion at compile time, so neither can be changed alone.
static_assert(DaysFromCivil(1, 1, 1) * kSecondsPerDay == kMinSeconds);
static_assert(DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1 == kMaxSeconds);

constexpr bool IsLeapYear(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Rounds down instead of toward zero, so second -1 falls on day -1 (1969-12-31) and not on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

CivilDate DateOf(std::int64_t seconds) {
    return CivilFromDays(FloorDiv(seconds, kSecondsPerDay));
}

// `base` + `count` × `unit`, or throws when the result leaves the range (including integer overflow).
std::int64_t Offset(std::int64_t base, std::int64_t count, std::int64_t unit) {
    std::int64_t delta = 0;
    std::int64_t result = 0;
    // The overflow checks come first, so a huge count throws instead of wrapping round into the
    // valid range.
    if (__builtin_mul_overflow(count, unit, &delta) || __builtin_add_overflow(base, delta, &result) ||
        result < kMinSeconds || result > kMaxSeconds) {
        throw std::out_of_range("LocalDateTime arithmetic leaves the range 0001-01-01 to 9999-12-31");
    }
    return result;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                                      int second) {
    // The month is tested before DaysInMonth uses it as an array index; the short-circuit order
    // matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return LocalDateTime{days * kSecondsPerDay + hour * 3600 + minute * 60 + second};
}

std::optional<LocalDateTime> LocalDateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        return std::nullopt;
    }
    return LocalDateTime{seconds};
}

LocalDateTime LocalDateTime::Min() {
    return LocalDateTime{kMinSeconds};
}
LocalDateTime LocalDateTime::Max() {
    return LocalDateTime{kMaxSeconds};
}

int LocalDateTime::year() const {
    return DateOf(seconds_).year;
}
int LocalDateTime::month() const {
    return DateOf(seconds_).month;
}
int LocalDateTime::day() const {
    return DateOf(seconds_).day;
}

// Stays within 0 to 86399 before 1970 too: for -1 it is -1 + 86400 = 86399, or 23:59:59.
std::int64_t LocalDateTime::SecondOfDay() const {
    return seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay;
}

int LocalDateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = FloorDiv(seconds_, kSecondsPerDay);
    // The second modulo repairs negative remainders: day -5 gives -1, then 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
    return LocalDateTime{Offset(seconds_, seconds, 1)};
}
LocalDateTime LocalDateTime::AddMinutes(std::int64_t minutes) const {
    return LocalDateTime{Offset(seconds_, minutes, 60)};
}
LocalDateTime LocalDateTime::AddHours(std::int64_t hours) const {
    return LocalDateTime{Offset(seconds_, hours, 3600)};
}
LocalDateTime LocalDateTime::AddDays(std::int64_t days) const {
    return LocalDateTime{Offset(seconds_, days, kSecondsPerDay)};
}

std::string LocalDateTime::ToIsoString() const {
    const CivilDate date = DateOf(seconds_);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day, hour(),
                  minute(), second());
    return text;
}

std::ostream& operator<<(std::ostream& out, const LocalDateTime& t) {
    return out << t.ToIsoString();
}

}  // namespace platform
