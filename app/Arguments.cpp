/*
 * Accepts digits only, then converts and checks the range; leading zeros pass, so "007" gives 7.
 */
#include "Arguments.h"

#include <charconv>

namespace app {

std::optional<std::uint64_t> ParseUnsigned64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 18446744073709551616, one past the maximum, ends here with an out-of-range error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;  // past 64 bits
    return value;
}

}  // namespace app
