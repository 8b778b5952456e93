#pragma once
// Comparing UTF-8 text in one of six modes, numbered as authored content stores them.
//
// - Culture modes collate with ICU in the current culture (`Culture::Current(CultureCategory::Collation)`)
//   or the invariant culture (ICU's root collation), with canonical normalisation on, so a precomposed
//   "é" equals "e" + combining acute. Case-sensitive modes use tertiary strength; ignoring case uses
//   secondary strength, which also ignores the other tertiary differences (character width, for
//   example). Accents are never ignored, and neither is "ß" against "ss" (ICU's data sets them apart
//   at the secondary level), so "Straße" differs from "strasse" in every mode while "ẞ" and "ß" are a
//   case pair. As in any collation, characters that are completely ignorable (some format controls)
//   do not make two texts differ. Ill-formed UTF-8 is read as U+FFFD.
// - Ordinal compares code points, which for UTF-8 is byte order; ill-formed bytes are compared as bytes.
// - Ordinal ignoring case compares the code points after simple (one-to-one) Unicode case folding, the
//   same in every culture: "a" equals "A" and "ı" does not equal "I"; "ß" does not equal "ss".
// Each culture's collators are built once and shared, so a comparison allocates nothing of its own.
// `TextCompare` returns exactly -1, 0 or 1. A mode outside the six throws std::invalid_argument.

#include <optional>
#include <string_view>

namespace platform {

enum class StringComparison : int {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

// The mode stored as `value`; nothing for a number outside 0-5.
std::optional<StringComparison> ToStringComparison(int value);

bool TextEquals(std::string_view a, std::string_view b, StringComparison mode);
int TextCompare(std::string_view a, std::string_view b, StringComparison mode);

}  // namespace platform
