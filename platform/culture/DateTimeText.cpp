/*
 * Formats and parses date-and-time text through one strict ICU format per culture, built on first
 * use and kept in the culture's data. The pattern comes from ICU's short date and medium time,
 * edited so that its output can be read back, or is fixed for the invariant culture. Local times
 * pass through ICU as if they were UTC, in milliseconds, and return as whole seconds. Formatting,
 * parsing and the pattern query all reach the format through WithFormat, which holds the culture's
 * date mutex for the whole use.
 */
#include "platform/culture/DateTimeText.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/parsepos.h>
#include <unicode/timezone.h>

#include <cmath>
#include <stdexcept>

#include "platform/culture/internal/CultureData.h"
#include "platform/culture/internal/IcuText.h"

namespace platform {
namespace {

using culture_detail::CultureData;

// Longer text is not a date of ours; refusing it early bounds the parser's work.
constexpr std::size_t kMaxDateTimeTextBytes = 256;

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kNarrowNoBreakSpace = u'\u202F';

icu::UnicodeString PatternOf(const icu::Locale& locale, icu::DateFormat::EStyle dateStyle,
                             icu::DateFormat::EStyle timeStyle) {
    // Only one style is used: a date style of kNone selects the time instance, otherwise the time
    // style is ignored.
    std::unique_ptr<icu::DateFormat> format(dateStyle != icu::DateFormat::kNone
                                                ? icu::DateFormat::createDateInstance(dateStyle, locale)
                                                : icu::DateFormat::createTimeInstance(timeStyle, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    // Only a SimpleDateFormat can give its pattern; the cast also yields null when ICU returned no
    // format at all.
    if (simple == nullptr) {
        throw std::runtime_error("ICU has no date pattern for " + std::string(locale.getName()));
    }
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return pattern;
}

// Applies `edit` to every pattern character outside quoted literals.
template <typename Edit>
icu::UnicodeString EditPatternLetters(const icu::UnicodeString& pattern, Edit edit) {
    icu::UnicodeString out;
    bool quoted = false;
    // The index is handed to `edit` by reference, so an edit may consume a whole run by advancing
    // it; the loop then steps past the last character consumed.
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            // A doubled quote, which stands for a literal apostrophe, toggles twice and leaves the
            // state as it was.
            quoted = !quoted;
            out.append(c);
        } else if (quoted) {
            out.append(c);
        } else {
            edit(pattern, i, out);
        }
    }
    return out;
}

// Uses the walk only to look at characters and discards the text it returns. A 'G' inside a quoted
// literal does not count as an era.
bool HasEra(const icu::UnicodeString& pattern) {
    bool era = false;
    EditPatternLetters(pattern, [&era](const icu::UnicodeString& p, int32_t& i, icu::UnicodeString&) {
        era = era || p.charAt(i) == u'G';
    });
    return era;
}

// Replaces the run of `letter` that starts at `i` with `replacement`, leaving `i` on its last letter.
void ReplaceRun(const icu::UnicodeString& pattern, int32_t& i, char16_t letter, const char16_t* replacement,
                icu::UnicodeString& out) {
    // For "M/d/yy" with `i` at 4, the loop moves `i` to 5 and "yyyy" is appended once, giving
    // "M/d/yyyy". Without the advance, the second 'y' would be replaced again.
    while (i + 1 < pattern.length() && pattern.charAt(i + 1) == letter) {
        ++i;
    }
    out.append(replacement);
}

// Every run of 'y' becomes "yyyy" (when `widenYear`); flexible day periods ('B', 'b': "in the
// afternoon"), which ICU cannot read back, become the plain AM/PM marker 'a'; no-break spaces become
// spaces.
icu::UnicodeString EditPattern(const icu::UnicodeString& pattern, bool widenYear) {
    return EditPatternLetters(pattern,
                              [widenYear](const icu::UnicodeString& p, int32_t& i, icu::UnicodeString& out) {
                                  const char16_t c = p.charAt(i);
                                  if (c == u'y' && widenYear) {
                                      ReplaceRun(p, i, c, u"yyyy", out);
                                  } else if (c == u'B' || c == u'b') {
                                      ReplaceRun(p, i, c, u"a", out);
                                  } else if (c == kNoBreakSpace || c == kNarrowNoBreakSpace) {
                                      out.append(u' ');
                                  } else {
                                      out.append(c);
                                  }
                              });
}

icu::UnicodeString GeneralPattern(const CultureData& data) {
    if (data.invariant) {
        return icu::UnicodeString(u"MM/dd/yyyy HH:mm:ss");
    }
    const icu::UnicodeString date = PatternOf(data.locale, icu::DateFormat::kShort, icu::DateFormat::kNone);
    const icu::UnicodeString time = PatternOf(data.locale, icu::DateFormat::kNone, icu::DateFormat::kMedium);
    // The era is looked for in the date pattern before editing, and its presence turns widening
    // off. The time pattern needs only the day-period and space edits, hence the false below.
    icu::UnicodeString pattern = EditPattern(date, !HasEra(date));
    pattern.append(u' ');
    pattern.append(EditPattern(time, false));
    return pattern;
}

void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

// ICU calls do nothing once `status` holds a failure, so each Check reports the first error since
// the one before it.
std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const CultureData& data) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(GeneralPattern(data), data.locale, status);
    Check(status, "cannot create the ICU date format");

    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), data.locale, status));
    Check(status, "cannot create the ICU calendar");
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
        // Moves the Julian-to-Gregorian switch to the earliest date, so Gregorian rules apply
        // throughout. Calendars not derived from GregorianCalendar skip this step.
        gregorian->setGregorianChange(U_DATE_MIN, status);
        Check(status, "cannot make the ICU calendar proleptic");
    }
    calendar->setLenient(false);
    // The format takes ownership of the calendar, hence the release.
    format->adoptCalendar(calendar.release());

    // Comes after the calendar is adopted, because the setting is passed on to the format's
    // current calendar. The attributes below are separate switches that must also be off for
    // strict parsing.
    format->setLenient(false);
    for (const UDateFormatBooleanAttribute attribute :
         {UDAT_PARSE_ALLOW_WHITESPACE, UDAT_PARSE_ALLOW_NUMERIC, UDAT_PARSE_PARTIAL_LITERAL_MATCH,
          UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH}) {
        format->setBooleanAttribute(attribute, false, status);
    }
    Check(status, "cannot make the ICU date format strict");
    return format;
}

// Runs `use` with the culture's date format, created on first use, under the culture's date lock.
template <typename Use>
auto WithFormat(const Culture& culture, Use use) {
    const CultureData& data = culture.data();
    // The lock covers both creation and use, so threads never share the format at the same moment.
    // `use` must not call WithFormat for the same culture, which would lock the mutex twice. If
    // MakeFormat throws, nothing is stored and the next call tries again.
    const std::lock_guard lock(data.dateMutex);
    if (!data.dateTimeFormat) {
        data.dateTimeFormat = MakeFormat(data);
    }
    return use(*data.dateTimeFormat);
}

constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

std::string FormatDateTime(const LocalDateTime& time, const Culture& culture) {
    // Every LocalDateTime is a whole number of seconds well inside a double's exact range.
    const UDate date = static_cast<double>(time.SecondsSinceEpoch()) * kMillisecondsPerSecond;
    return WithFormat(culture, [date](const icu::SimpleDateFormat& format) {
        icu::UnicodeString text;
        format.format(date, text);
        return culture_detail::ToUtf8(text);
    });
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text, const Culture& culture) {
    text = culture_detail::TrimAscii(text);
    // The limit counts UTF-8 bytes after trimming: 256 are accepted, 257 are refused.
    if (text.empty() || text.size() > kMaxDateTimeTextBytes) {
        return std::nullopt;
    }
    const icu::UnicodeString unicode = culture_detail::ToUnicode(text);
    const std::optional<UDate> date = WithFormat(culture, [&unicode](const icu::SimpleDateFormat& format) {
        icu::ParsePosition position(0);
        const UDate parsed = format.parse(unicode, position);
        // ICU can stop early and still report success, so the end position must equal the text's
        // length, both in UTF-16 units. Success is read from the position because the returned
        // date alone cannot show a failure.
        const bool whole = position.getErrorIndex() < 0 && position.getIndex() == unicode.length();
        return whole ? std::optional<UDate>(parsed) : std::nullopt;
    });
    if (!date || !std::isfinite(*date)) {
        return std::nullopt;
    }
    // The pattern has no fraction of a second, but stay safe with a floor.
    const double seconds = std::floor(*date / kMillisecondsPerSecond);
    // The range is checked while the value is still a double, because converting one that does not
    // fit 64 bits would be undefined. Both limits are themselves accepted. The floor above rounds
    // down before the epoch too: -1500 ms gives -2 seconds, where truncation would give -1.
    if (seconds < static_cast<double>(LocalDateTime::Min().SecondsSinceEpoch()) ||
        seconds > static_cast<double>(LocalDateTime::Max().SecondsSinceEpoch())) {
        return std::nullopt;
    }
    return LocalDateTime::FromSecondsSinceEpoch(static_cast<std::int64_t>(seconds));
}

std::string FormatDateTime(const LocalDateTime& time) {
    // The current culture is looked up on each call, so a new override takes effect at once.
    // Current has released its own lock before the date lock is taken.
    return FormatDateTime(time, Culture::Current(CultureCategory::Time));
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    return ParseDateTime(text, Culture::Current(CultureCategory::Time));
}

// Reads the pattern back from the cached format itself, creating it if needed, so the answer is
// what formatting and parsing really use.
std::string DateTimePattern(const Culture& culture) {
    return WithFormat(culture, [](const icu::SimpleDateFormat& format) {
        icu::UnicodeString pattern;
        format.toPattern(pattern);
        return culture_detail::ToUtf8(pattern);
    });
}

}  // namespace platform
