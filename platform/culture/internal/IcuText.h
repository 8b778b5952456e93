#pragma once
// UTF-8 to and from ICU strings. Private to the culture module.

#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::culture_detail {

// ICU counts in 32-bit lengths; a longer text is refused rather than truncated.
inline std::int32_t Length32(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("text too long for ICU");
    }
    return static_cast<std::int32_t>(text.size());
}

inline icu::StringPiece ToStringPiece(std::string_view text) {
    return icu::StringPiece(text.data(), Length32(text));
}

inline icu::UnicodeString ToUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(ToStringPiece(text));
}

inline std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Without leading and trailing ASCII white space.
inline std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace platform::culture_detail
