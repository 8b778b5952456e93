#pragma once
// The general date-and-time text of a culture: its short date, a space, then its time with hours,
// minutes and seconds — "12/22/2026 6:41:19 PM" in en-US, "22.12.2026 18:41:19" in de-DE,
// "2026/12/22 18:41:19" in ja-JP, "12/22/2026 18:41:19" in the invariant culture — and the parser that
// reads it back.
//
// - The date is ICU's short date pattern of the culture with the year widened to four digits (ICU's
//   short forms use two in several cultures, which would not read back to the same year). A pattern
//   with an era (the Japanese imperial or the Islamic calendar) keeps its year as ICU writes it; there,
//   dates before the first era or in its first century may not read back, which no present-day
//   time meets.
// - The time is ICU's medium time pattern: hours, minutes and seconds, with the culture's AM/PM marker
//   when it counts hours 1-12, and never a zone name (ICU's long time adds one). Where a culture marks
//   the time with a flexible day period ("in the afternoon", zh-TW), the plain AM/PM marker takes its
//   place, because ICU cannot read flexible day periods back.
// - Date and time are joined by one space in every culture, and no-break spaces in the culture's
//   patterns are written as plain spaces, so the text stays plain where the culture allows.
// - The invariant culture uses the fixed form "MM/dd/yyyy HH:mm:ss", independent of ICU's data.
// - Formatting and parsing run in a fixed UTC calendar (proleptic Gregorian where the culture counts
//   Gregorian years; the culture's own calendar, such as the Buddhist one in th-TH, otherwise), so no
//   daylight-saving or zone shift ever touches a value: the round trip is exact to the second, in
//   every culture ICU knows.
// - Parsing is strict about fields: the whole text (ASCII white space around it aside) must match the
//   culture's pattern with valid values, so text written in a culture with a different form, or
//   malformed text, gives nothing. It tolerates what cannot mislead: leading zeros, a run of spaces
//   (any Unicode space) where the pattern has one, and the AM/PM marker in either case. Text of
//   another culture with the same form reads as whatever it says there (en-GB "01/12/2026" is the 1st
//   of December; in the invariant culture it is January the 12th).

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/LocalDateTime.h"
#include "platform/culture/Culture.h"

namespace platform {

std::string FormatDateTime(const LocalDateTime& time, const Culture& culture);
std::optional<LocalDateTime> ParseDateTime(std::string_view text, const Culture& culture);

// In the current culture for time text (`Culture::Current(CultureCategory::Time)`).
std::string FormatDateTime(const LocalDateTime& time);
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// The ICU pattern behind both, e.g. "M/d/yyyy h:mm:ss a" in en-US; for diagnostics.
std::string DateTimePattern(const Culture& culture);

}  // namespace platform
