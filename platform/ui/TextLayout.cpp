/*
 * Breaks text into lines in one forward walk, adding up character advances scaled by the font
 * size. Spaces are remembered as possible break points; when a character would cross the width,
 * the line ends at the last such point, or at that character if there is none. The part of a word
 * carried to the next line is measured again. Offsets are bytes, and both walks step with
 * NextUtf8Char, so breaks fall between decoded characters.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

constexpr EnumEntry kWrapModes[] = {{"Wrap", 0}, {"Overflow", 1}};

// DejaVu Sans at size 1: the ascent and line height of its vertical metrics, a space and an average
// letter (wide capitals and digits, narrow punctuation).
class DejaVuApproximation final : public TextMetrics {
public:
    float Advance(char32_t c) const override {
        if (c == U' ') return 0.318f;
        if (c == U'.' || c == U',' || c == U':' || c == U';' || c == U'!' || c == U'\'' || c == U'i' ||
            c == U'l' || c == U'|')
            return 0.3f;
        if (c >= U'A' && c <= U'Z') return 0.7f;
        if (c >= U'0' && c <= U'9') return 0.636f;
        return 0.6f;
    }
    float Ascent() const override { return 0.928f; }
    float LineHeight() const override { return 1.164f; }
};

// Both offsets must lie on character boundaries, since decoding is bounded by the whole text and
// not by end.
float Measure(std::string_view text, std::size_t begin, std::size_t end, float size, const TextMetrics& m) {
    float w = 0;
    for (std::size_t i = begin; i < end;) w += m.Advance(NextUtf8Char(text, i)) * size;
    return w;
}

}  // namespace

std::span<const EnumEntry> EnumEntries(HorizontalWrapMode*) {
    return kWrapModes;
}

const TextMetrics& TextMetrics::Default() {
    static const DejaVuApproximation metrics;
    return metrics;
}

// The caller must ensure i < s.size(). At least one byte is consumed, so loops over the text make
// progress.
char32_t NextUtf8Char(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // -1 marks a byte that cannot start a character: a continuation byte (0x80..0xBF) or 0xF8 and
    // above.
    int extra = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, giving 3, then (3 << 6)
    // | 0x29 = 0xE9.
    char32_t c = b & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed: C3 41 reads as '?' and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'?';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

TextBlock LayoutText(std::string_view text, float fontSize, float maxWidth, HorizontalWrapMode mode,
                     const TextMetrics& metrics, std::vector<TextLine>* lines) {
    if (lines) lines->clear();
    TextBlock block;
    // Empty text has no lines and no height, whereas a lone "\n" gives two empty lines.
    if (text.empty()) return block;
    auto push = [&](std::size_t begin, std::size_t end, float width) {
        if (lines) lines->push_back({std::uint32_t(begin), std::uint32_t(end), width});
        ++block.lineCount;
        block.width = std::max(block.width, width);
    };
    const bool wrap = mode == HorizontalWrapMode::Wrap && maxWidth > 0;
    std::size_t lineStart = 0;
    float width = 0;  // of [lineStart, current character)
    // The last run of spaces on the line: the line would end at spaceBegin, the next start at spaceEnd.
    std::size_t spaceBegin = 0, spaceEnd = 0;
    float widthBeforeSpace = 0;
    bool hasSpace = false, previousSpace = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = NextUtf8Char(text, i);
        if (c == U'\n') {
            push(lineStart, at, width);
            lineStart = i;
            width = 0;
            hasSpace = previousSpace = false;
            continue;
        }
        const float advance = metrics.Advance(c) * fontSize;
        if (c == U' ') {
            // Only the first space of a run sets where the line ends; later ones just move the
            // next start. In "a  b" the break is 1 to 3.
            if (!previousSpace) {
                spaceBegin = at;
                widthBeforeSpace = width;
            }
            spaceEnd = i;
            hasSpace = spaceBegin > lineStart;  // leading spaces are indentation, not a break
            previousSpace = true;
            // Spaces skip the wrap test below, so they can run past the width without causing a
            // break.
            width += advance;
            continue;
        }
        previousSpace = false;
        // Requiring at > lineStart keeps at least one character on a line, even one wider than the
        // box.
        if (wrap && at > lineStart && width + advance > maxWidth) {
            if (hasSpace) {
                push(lineStart, spaceBegin, widthBeforeSpace);
                lineStart = spaceEnd;
                // Measures only what precedes the current character, whose advance is added below.
                // With letters 6 wide and a limit of 25, "aa bb" breaks at the second b: the first
                // line is 12 wide and the new one starts at 6.
                width = Measure(text, lineStart, at, fontSize, metrics);
            } else {
                push(lineStart, at, width);
                lineStart = at;
                width = 0;
            }
            hasSpace = false;
            // The carried word alone may still be too wide: break it before this character.
            if (width > 0 && width + advance > maxWidth) {
                push(lineStart, at, width);
                lineStart = at;
                width = 0;
            }
        }
        width += advance;
    }
    // The last line has no break to push it, and after a final "\n" it is empty.
    push(lineStart, text.size(), width);
    block.height = float(block.lineCount) * metrics.LineHeight() * fontSize;
    return block;
}

}  // namespace platform
