#pragma once
// Local wall-clock time for the engine: the `clock` module.
//
// Offers
// - `LocalDateTime` (this header): a calendar date and time of day to the second, with no time zone.
//   It is what a person reads on the device's clock, and all arithmetic on it is plain calendar
//   arithmetic (a minute is always 60 seconds, a day always 86400): no daylight-saving jumps, no leap
//   seconds, no zone conversions.
// - `WallClock` (WallClock.h): "now" as a `LocalDateTime`, from the system by default, replaceable by
//   a `ManualWallClock` (ManualWallClock.h) that tests set and advance by hand.
//
// Choices
// - The range is 0001-01-01 00:00:00 to 9999-12-31 23:59:59 in the proleptic Gregorian calendar, so
//   every value has a four-digit year and a stable text form. Building a value outside the range
//   (`FromParts`, `FromSecondsSinceEpoch`) yields no value; arithmetic that leaves the range throws
//   `std::out_of_range`, since that can only be a programming error.
// - A value is stored as one count of seconds since 1970-01-01 00:00:00 (the "epoch", taken as a
//   local time, not UTC), so comparison and arithmetic are integer operations; the calendar fields
//   are computed on demand.
// - The default value is 0001-01-01 00:00:00, the smallest one.
// - The module depends on the standard library only; text in a culture lives in `culture`.

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {

class LocalDateTime {
public:
    // 0001-01-01 00:00:00.
    constexpr LocalDateTime() = default;

    // A validated date and time; nothing when a field is out of its range (month 1-12, day within the
    // month, hour 0-23, minute 0-59, second 0-59) or the year is outside 1-9999.
    static std::optional<LocalDateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                  int second = 0);
    // The time `seconds` after 1970-01-01 00:00:00; nothing outside the range.
    static std::optional<LocalDateTime> FromSecondsSinceEpoch(std::int64_t seconds);

    static LocalDateTime Min();
    static LocalDateTime Max();

    std::int64_t SecondsSinceEpoch() const { return seconds_; }

    int year() const;
    int month() const;  // 1-12
    int day() const;    // 1-31
    int hour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
    int second() const { return static_cast<int>(SecondOfDay() % 60); }
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;

    // Calendar arithmetic; throw std::out_of_range when the result leaves the range.
    LocalDateTime AddSeconds(std::int64_t seconds) const;
    LocalDateTime AddMinutes(std::int64_t minutes) const;
    LocalDateTime AddHours(std::int64_t hours) const;
    LocalDateTime AddDays(std::int64_t days) const;

    // "2026-12-22T18:41:19": culture-independent, for logs, diagnostics and test output.
    std::string ToIsoString() const;

    friend constexpr bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend constexpr std::strong_ordering operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

    // How much later `a` is than `b` (negative when earlier).
    friend std::chrono::seconds operator-(const LocalDateTime& a, const LocalDateTime& b) {
        return std::chrono::seconds{a.seconds_ - b.seconds_};
    }
    friend LocalDateTime operator+(const LocalDateTime& t, std::chrono::seconds d) {
        return t.AddSeconds(d.count());
    }
    friend LocalDateTime operator-(const LocalDateTime& t, std::chrono::seconds d) {
        return t.AddSeconds(-d.count());
    }

private:
    explicit constexpr LocalDateTime(std::int64_t seconds) : seconds_(seconds) {}
    std::int64_t SecondOfDay() const;

    // Seconds since 1970-01-01 00:00:00; the default is 0001-01-01 00:00:00.
    std::int64_t seconds_ = -62135596800;
};

// Prints the ISO form (also used by GoogleTest to show values).
std::ostream& operator<<(std::ostream& out, const LocalDateTime& t);

}  // namespace platform
