#pragma once
// Text layout: how a label's text breaks into lines inside its rect. The model owns the rule so every
// backend draws the same lines and game code can ask for a label's line count or preferred height
// headless:
//   - "\n" always ends a line;
//   - with HorizontalWrapMode::Wrap a line also ends before the word that would cross the rect's width:
//     the line breaks at the last run of spaces (the spaces belong to neither line); a single word wider
//     than the rect breaks between characters. A rect 0 wide (or less) does not wrap.
//   - with Overflow (the default) lines run past the rect's edges.
// Widths come from a TextMetrics: the drawing backend passes its glyph metrics; headless,
// TextMetrics::Default() approximates DejaVu Sans (the default font) closely enough for sizes.
// Laying out writes into a caller's vector, so a warm caller allocates nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Archive.h"

namespace platform {

enum class HorizontalWrapMode : std::int32_t { Wrap = 0, Overflow = 1 };
std::span<const EnumEntry> EnumEntries(HorizontalWrapMode*);

// One laid-out line: the byte range [begin, end) of the text and its width in rect units.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float width = 0;
};

// Glyph metrics of one font, for a font size of 1 (multiply by the label's size).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t c) const = 0;
    virtual float Ascent() const = 0;
    virtual float LineHeight() const = 0;

    // Approximate DejaVu Sans metrics for headless layout.
    static const TextMetrics& Default();
};

struct TextBlock {
    int lineCount = 0;
    float width = 0;   // of the widest line
    float height = 0;  // lineCount times the line height
};

// Lays `text` out at `fontSize` for a box `maxWidth` wide. `lines` (optional) is cleared and filled.
TextBlock LayoutText(std::string_view text, float fontSize, float maxWidth, HorizontalWrapMode mode,
                     const TextMetrics& metrics, std::vector<TextLine>* lines);

// Decodes one UTF-8 character at `i` and advances `i` (invalid bytes read as '?').
char32_t NextUtf8Char(std::string_view s, std::size_t& i);

}  // namespace platform
