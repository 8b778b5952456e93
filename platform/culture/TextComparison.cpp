/*
 * Compares two UTF-8 texts by collation, by raw bytes or by folded code points, with TextCompare
 * picking the route from the mode. The four culture modes go through Collate, which borrows a
 * collator from the culture's CultureData; the first comparison in a culture builds its pair. The
 * two ordinal modes use no culture data. Every route reduces its result to -1, 0 or 1.
 */
#include "platform/culture/TextComparison.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/culture/Culture.h"
#include "platform/culture/internal/CultureData.h"
#include "platform/culture/internal/IcuText.h"

namespace platform {
namespace {

using culture_detail::CultureData;

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& locale,
                                            icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // ICU warnings, such as falling back to the root collation, count as success here; only errors
    // reach the throw below.
    if (U_SUCCESS(status) && collator) {
        collator->setStrength(strength);
        collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    }
    if (U_FAILURE(status) || !collator) {
        throw std::runtime_error(std::string("cannot create an ICU collator: ") + u_errorName(status));
    }
    return collator;
}

const icu::Collator& CollatorOf(const CultureData& data, bool ignoreCase) {
    // If MakeCollator throws, the once flag stays unset and the next comparison tries again. A
    // normal return means both pointers are set, which the dereference below relies on.
    std::call_once(data.collatorsOnce, [&data] {
        data.caseSensitive = MakeCollator(data.locale, icu::Collator::TERTIARY);
        data.ignoreCase = MakeCollator(data.locale, icu::Collator::SECONDARY);
    });
    return ignoreCase ? *data.ignoreCase : *data.caseSensitive;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int Collate(std::string_view a, std::string_view b, const Culture& culture, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        CollatorOf(culture.data(), ignoreCase)
            .compareUTF8(culture_detail::ToStringPiece(a), culture_detail::ToStringPiece(b), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU collation failed: ") + u_errorName(status));
    }
    return Sign(result);
}

// compare() treats bytes as unsigned, so non-ASCII text sorts after ASCII, and a prefix sorts
// before the longer text.
int CompareOrdinal(std::string_view a, std::string_view b) {
    return Sign(a.compare(b));
}

// The next code point of `bytes` from `index`, simply case-folded. An ill-formed byte becomes a value
// above every code point (0x110000 + byte), so two different ill-formed texts stay different.
std::int32_t NextFolded(const std::uint8_t* bytes, std::int32_t length, std::int32_t& index) {
    const std::int32_t start = index;
    UChar32 c = 0;
    U8_NEXT(bytes, index, length, c);
    if (c < 0) {
        // U8_NEXT may skip several bytes of a broken sequence. Stepping back to one byte makes
        // each count: a truncated E2 82 yields 0x1100E2, then 0x110082.
        index = start + 1;
        return 0x110000 + bytes[start];
    }
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    const std::int32_t lengthA = culture_detail::Length32(a);
    const std::int32_t lengthB = culture_detail::Length32(b);
    const auto* bytesA = reinterpret_cast<const std::uint8_t*>(a.data());
    const auto* bytesB = reinterpret_cast<const std::uint8_t*>(b.data());
    std::int32_t i = 0;
    std::int32_t j = 0;
    while (i < lengthA && j < lengthB) {
        const std::int32_t x = NextFolded(bytesA, lengthA, i);
        const std::int32_t y = NextFolded(bytesB, lengthB, j);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // At least one text has ended here. "ab" against "abC" gives 0 - 1 = -1, and two texts that
    // end together give 0.
    return (i < lengthA) - (j < lengthB);
}

}  // namespace

std::optional<StringComparison> ToStringComparison(int value) {
    // The cast accepts any int, so this check is what keeps unknown numbers from becoming a mode.
    if (value < 0 || value > 5) {
        return std::nullopt;
    }
    return static_cast<StringComparison>(value);
}

int TextCompare(std::string_view a, std::string_view b, StringComparison mode) {
    switch (mode) {
        case StringComparison::CurrentCulture:
            return Collate(a, b, Culture::Current(CultureCategory::Collation), false);
        case StringComparison::CurrentCultureIgnoreCase:
            return Collate(a, b, Culture::Current(CultureCategory::Collation), true);
        case StringComparison::InvariantCulture:
            return Collate(a, b, Culture::Invariant(), false);
        case StringComparison::InvariantCultureIgnoreCase:
            return Collate(a, b, Culture::Invariant(), true);
        case StringComparison::Ordinal:
            return CompareOrdinal(a, b);
        case StringComparison::OrdinalIgnoreCase:
            return CompareOrdinalIgnoreCase(a, b);
    }
    throw std::invalid_argument("unknown text comparison mode " + std::to_string(static_cast<int>(mode)));
}

bool TextEquals(std::string_view a, std::string_view b, StringComparison mode) {
    // Plain equality can reject texts of different lengths without reading their bytes.
    if (mode == StringComparison::Ordinal) {
        return a == b;
    }
    return TextCompare(a, b, mode) == 0;
}

}  // namespace platform
