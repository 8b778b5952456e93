/*
 * Turns values into text and shows them in a label between prefix and suffix. The typed SetText()
 * overloads format their value and pass it to the string_view one, which stores it in targetText
 * and calls the parameterless SetText() to compose the whole. targetText holds the bare value, so
 * a changed prefix or suffix takes effect by calling SetText() again.
 */
#include "Game/UI/TextSetter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/Archive.h"
#include "platform/culture/NumberText.h"

namespace Game::UI {

namespace {

// The current numeric culture's decimal separator, worked out once per culture: the text of 1.5
// with one decimal is the text of 1, the separator, then the text of 5.
std::string_view DecimalSeparator() {
    static platform::Culture cached = platform::Culture::Invariant();
    static char separator[8] = ".";
    static std::size_t length = 1;
    static bool known = false;
    const platform::Culture current = platform::Culture::Current(platform::CultureCategory::Numeric);
    if (!known || !(current == cached)) {
        const std::string whole =
            platform::FormatNumber(std::int64_t{1}, current, platform::NumberGrouping::Off);
        const std::string tenth =
            platform::FormatNumber(std::int64_t{5}, current, platform::NumberGrouping::Off);
        // With "1", "5" and "1.5" the lengths are 1, 1 and 3, which leaves one byte after the
        // first digit as the separator.
        const std::string mixed = platform::FormatNumber(1.5, 1, current, platform::NumberGrouping::Off);
        length = 1;
        separator[0] = '.';
        // The size test comes before the subtraction because unsigned lengths would wrap round. An
        // empty separator, or one of 8 bytes or more, falls back to the '.' set above.
        if (mixed.size() > whole.size() + tenth.size() &&
            mixed.size() - whole.size() - tenth.size() < sizeof separator) {
            length = mixed.size() - whole.size() - tenth.size();
            std::memcpy(separator, mixed.data() + whole.size(), length);
        }
        cached = current;
        known = true;
    }
    // The view points into the static buffer, so it holds until a later call under another culture
    // rewrites it; FormatFloatText() copies from it at once.
    return {separator, length};
}

}  // namespace

// Writes no terminating zero, so callers must use the returned length.
std::size_t FormatFloatText(float value, char (&buffer)[48]) {
    if (std::isnan(value)) {
        std::memcpy(buffer, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        const char* text = value > 0 ? "Infinity" : "-Infinity";
        const std::size_t n = std::strlen(text);
        std::memcpy(buffer, text, n);
        return n;
    }
    char digits[32];
    // At 7 significant digits 0.1f gives 0.1, and 12345678 gives 1.234568e+07, which the loop
    // below turns into 1.234568E+07 when the separator is a point.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
    const std::string_view separator = DecimalSeparator();
    std::size_t out = 0;
    for (const char* p = digits; p != result.ptr; ++p) {
        if (*p == '.') {
            std::memcpy(buffer + out, separator.data(), separator.size());
            out += separator.size();
        } else {
            buffer[out++] = *p == 'e' ? 'E' : *p;
        }
    }
    return out;
}

TextSetter::TextSetter() {
    targetText.reserve(kReservedLength);
    composed_.reserve(kReservedLength);
}

void TextSetter::SetText() {
    composed_.clear();
    if (prefix.enabled) composed_.append(prefix.value);
    composed_.append(targetText);
    if (suffix.enabled) composed_.append(suffix.value);
    if (platform::Text* label = text().get()) label->SetText(composed_);
}

void TextSetter::SetText(std::string_view value) {
    targetText.assign(value);
    SetText();
}

void TextSetter::SetText(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
}

void TextSetter::SetText(float value) {
    char buffer[48];
    const std::size_t n = FormatFloatText(value, buffer);
    SetText(std::string_view(buffer, n));
}

void TextSetter::SetText(bool value) {
    SetText(std::string_view(value ? "True" : "False"));
}

void TextSetter::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_text", _text);
    archive.Field("targetText", targetText);
    archive.Field("prefix", prefix);
    archive.Field("suffix", suffix);
}

void TextSetter::OnAfterLoad() {
    platform::Behaviour::OnAfterLoad();
    // Restores the constructor's reservation if targetText has less room after loading.
    if (targetText.capacity() < kReservedLength) targetText.reserve(kReservedLength);
}

}  // namespace Game::UI
