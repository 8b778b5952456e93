#pragma once
// Numbers as text in a culture: integers and fixed-decimal numbers, with or without the culture's
// digit grouping, and the parsers that read them back.
//
// - Grouping "On" always groups (1,234 in en-US, 1.234 in de-DE, 12,34,567 in hi-IN), even where a
//   culture would leave four-digit numbers ungrouped.
// - Fixed decimals round half away from zero on the shortest decimal form of the value, so 2.5 gives
//   "3" and 1.005 with two decimals gives "1.01". A value that rounds to zero has no sign ("0.00", never
//   "-0.00"). Not-a-number and infinities are written with the culture's symbols; the parsers refuse
//   them.
// - The parsers accept the culture's digits, signs, decimal and grouping separators, grouped or not,
//   with surrounding ASCII white space; the whole text must be a number. `ParseNumber` returns only
//   finite values; `ParseInteger` only whole numbers within 64 bits.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/culture/Culture.h"

namespace platform {

enum class NumberGrouping { Off, On };

std::string FormatNumber(std::int64_t value, const Culture& culture,
                         NumberGrouping grouping = NumberGrouping::On);
// `decimals` digits after the decimal separator, 0 to 15; std::invalid_argument otherwise.
std::string FormatNumber(double value, int decimals, const Culture& culture,
                         NumberGrouping grouping = NumberGrouping::On);
// A floating-point value without a count of decimals would silently become an integer: say how many.
template <std::floating_point T>
std::string FormatNumber(T value, const Culture& culture,
                         NumberGrouping grouping = NumberGrouping::On) = delete;

std::optional<std::int64_t> ParseInteger(std::string_view text, const Culture& culture);
std::optional<double> ParseNumber(std::string_view text, const Culture& culture);

}  // namespace platform
