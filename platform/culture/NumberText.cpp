/*
 * Writes numbers through cached ICU formatters and reads them back with a strict parser that must
 * consume the whole text. Each culture keeps one formatter per pair of decimal count and grouping,
 * created on demand under its number mutex. Parsing builds a fresh ICU format per call, so it
 * shares nothing and takes no lock. Formatting failures throw, while unreadable text gives an
 * empty result.
 */
#include "platform/culture/NumberText.h"

#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <cmath>
#include <stdexcept>

#include "platform/culture/internal/CultureData.h"
#include "platform/culture/internal/IcuText.h"

namespace platform {
namespace {

using culture_detail::CultureData;
using culture_detail::kMaxDecimals;

const icu::number::LocalizedNumberFormatter& FormatterOf(const CultureData& data, int decimals,
                                                         NumberGrouping grouping) {
    // Two slots per decimal count: 2 decimals with grouping give 2 * 2 + 1 = 5, without grouping
    // 4. The caller must have checked the range, as nothing here does.
    const std::size_t slot =
        static_cast<std::size_t>(decimals) * 2 + (grouping == NumberGrouping::On ? 1 : 0);
    const std::lock_guard lock(data.numberMutex);
    auto& formatter = data.numberFormatters[slot];
    if (!formatter) {
        // Rounding and sign are set because ICU's defaults differ: half-even would turn 2.5 into
        // "2", and the automatic sign would write -0.001 with two decimals as "-0.00".
        formatter = std::make_unique<icu::number::LocalizedNumberFormatter>(
            icu::number::NumberFormatter::withLocale(data.locale)
                .precision(icu::number::Precision::fixedFraction(decimals))
                .grouping(grouping == NumberGrouping::On ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
                .roundingMode(UNUM_ROUND_HALFUP)
                .sign(UNUM_SIGN_NEGATIVE));
    }
    // The reference outlives the lock. That holds because a filled slot is not replaced, culture
    // data is never freed, and a localized formatter is immutable.
    return *formatter;
}

std::string ToText(const icu::number::FormattedNumber& formatted, UErrorCode status) {
    // `status` still carries any failure of the formatting call, and toString does nothing in that
    // case, so one check covers both steps.
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU number formatting failed: ") + u_errorName(status));
    }
    return culture_detail::ToUtf8(text);
}

// Parses the whole of `text` as a number of `culture`, or nothing.
std::optional<icu::Formattable> Parse(std::string_view text, const Culture& culture, bool integerOnly) {
    text = culture_detail::TrimAscii(text);
    if (text.empty()) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(culture.data().locale, UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !format) {
        return std::nullopt;
    }
    format->setLenient(false);
    // With integerOnly, parsing stops at the decimal separator: "12.5" in en-US ends at index 2 of
    // 4 and is refused by the whole-text check below.
    format->setParseIntegerOnly(integerOnly);
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get())) {
        // An exponent is left unread, so "1E5" ends at index 1 and is refused in the same way.
        decimal->setParseNoExponent(true);
        // Read grouped text even where the culture's own pattern does not group (en-US-POSIX), as
        // FormatNumber groups in every culture.
        if (decimal->getGroupingSize() <= 0) {
            decimal->setGroupingSize(3);
        }
        decimal->setGroupingUsed(true);
    }
    const icu::UnicodeString unicode = culture_detail::ToUnicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(unicode, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

std::string FormatNumber(std::int64_t value, const Culture& culture, NumberGrouping grouping) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = FormatterOf(culture.data(), 0, grouping).formatInt(value, status);
    return ToText(formatted, status);
}

std::string FormatNumber(double value, int decimals, const Culture& culture, NumberGrouping grouping) {
    // Must come before FormatterOf, which turns the count into an array index; -1 would become a
    // huge slot number.
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw std::invalid_argument("FormatNumber: decimals must be 0 to 15, not " +
                                    std::to_string(decimals));
    }
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = FormatterOf(culture.data(), decimals, grouping).formatDouble(value, status);
    return ToText(formatted, status);
}

std::optional<std::int64_t> ParseInteger(std::string_view text, const Culture& culture) {
    const std::optional<icu::Formattable> parsed = Parse(text, culture, true);
    if (!parsed) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::int64_t value = parsed->getInt64(status);
    if (U_FAILURE(status)) {
        return std::nullopt;  // beyond 64 bits
    }
    return value;
}

std::optional<double> ParseNumber(std::string_view text, const Culture& culture) {
    const std::optional<icu::Formattable> parsed = Parse(text, culture, false);
    if (!parsed) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const double value = parsed->getDouble(status);
    // ICU can read a culture's infinity and not-a-number symbols successfully, so they are turned
    // away here.
    if (U_FAILURE(status) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
