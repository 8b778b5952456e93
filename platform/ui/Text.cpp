/*
 * Holds a label's string and counts its changes. The setters pass their characters to Assign,
 * which raises the version only when the bytes differ. The number setters also remember what they
 * last showed, so a repeated number skips the formatting too. Layout hands the string and the
 * current rect width to LayoutText and keeps no result.
 */
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/Archive.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr EnumEntry kAnchors[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                  {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                  {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};

}  // namespace

std::span<const EnumEntry> EnumEntries(TextAnchor*) {
    return kAnchors;
}

Text::Text() {
    text_.reserve(kReservedLength);
}

void Text::Assign(const char* data, std::size_t size) {
    // Sizes are compared first, so memcmp never reads past the shorter of the two.
    if (text_.size() == size && std::memcmp(text_.data(), data, size) == 0) return;
    text_.assign(data, size);
    ++version_;
}

void Text::SetText(std::string_view value) {
    // Forgets the shown number: after SetNumber(5) and SetText("x"), another SetNumber(5) must
    // write again.
    shown_ = Shown::Text;
    Assign(value.data(), value.size());
}

void Text::SetNumber(std::int64_t value) {
    if (shown_ == Shown::Int && shownInt_ == value) return;
    // The longest 64-bit value takes 20 characters with its sign, so the conversion fits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Assign(buffer, std::size_t(result.ptr - buffer));
    shown_ = Shown::Int;
    shownInt_ = value;
}

void Text::SetNumber(float value) {
    double v = value;
    // NaN is not equal to itself, so without the second test it would be formatted on every call.
    if (shown_ == Shown::Float && (shownFloat_ == v || (std::isnan(shownFloat_) && std::isnan(v)))) return;
    char buffer[32];
    std::size_t size = 0;
    if (std::isnan(value)) {
        std::memcpy(buffer, "NaN", size = 3);
    } else if (std::isinf(value)) {
        size = value > 0 ? 8 : 9;
        std::memcpy(buffer, value > 0 ? "Infinity" : "-Infinity", size);
    } else {
        // Seven digits turn 1234567.75 into "1234568", while 16777216 needs eight and becomes
        // "1.677722e+07".
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
        size = std::size_t(result.ptr - buffer);
    }
    Assign(buffer, size);
    shown_ = Shown::Float;
    shownFloat_ = v;
}

void Text::SetNumber(double value) {
    SetNumber(float(value));
}

Font* Text::font() const {
    return font_.get();
}
void Text::font(Font* f) {
    font_ = f;
}

std::string_view Text::fontName() const {
    Font* f = font_.get();
    return f ? std::string_view(f->familyName()) : std::string_view();
}

TextBlock Text::Layout(std::vector<TextLine>* lines, const TextMetrics& metrics) const {
    const RectTransform* rt = rectTransform();
    // Without a rect the width is 0, which LayoutText takes as no wrapping.
    const float width = rt ? rt->rect().width : 0.0f;
    return LayoutText(text_, float(fontSize_), width, horizontalOverflow_, metrics, lines);
}

void Text::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Field("text", text_);
    ar.Field("font", font_);
    ar.Field("fontSize", fontSize_);
    ar.Field("alignment", alignment_);
    ar.Field("horizontalOverflow", horizontalOverflow_);
}

void Text::OnAfterLoad() {
    Graphic::OnAfterLoad();
    // Goes through the setter to raise a loaded size below 1 to 1.
    fontSize(fontSize_);
    if (text_.capacity() < kReservedLength) text_.reserve(kReservedLength);
    shown_ = Shown::Text;
    // Loading fills text_ without Assign, so the version is raised here for cached layouts.
    ++version_;
}

}  // namespace platform
