#pragma once
// GlyphAtlas: the printable Latin-1 characters of one TrueType font baked once with stb_truetype into a
// single-channel texture, and the metrics to lay text out with it. Characters outside the atlas draw as
// '?'. A font file that is missing or not TrueType leaves the atlas empty (valid() false). As a
// TextMetrics it gives the model's text layout the advances the atlas draws with.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/TextLayout.h"
#include "platform/window/internal/GlUtil.h"

namespace platform::gl {

class GlyphAtlas final : public TextMetrics {
public:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255
    static constexpr float kBakedPixels = 48.0f;
    static constexpr int kSize = 1024;

    struct Glyph {
        float u0, v0, u1, v1;  // in the atlas, v down
        float x0, y0, x1, y1;  // offsets from the pen at the baked size, y down
        float advance;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Bakes the font file; false with `error` when it cannot be read or is not a font.
    bool Build(const std::filesystem::path& file, std::string& error);
    bool valid() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    const Glyph& glyph(char32_t c) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Width of one line at the baked size.
    float Measure(std::string_view utf8Line) const;

    // TextMetrics, at a font size of 1.
    float Advance(char32_t c) const override { return glyph(c).advance / kBakedPixels; }
    float Ascent() const override { return ascent_ / kBakedPixels; }
    float LineHeight() const override { return lineHeight() / kBakedPixels; }

    // Decodes one UTF-8 character at `i` and advances it (invalid bytes read as '?').
    static char32_t NextChar(std::string_view s, std::size_t& i) { return NextUtf8Char(s, i); }

private:
    GLuint texture_ = 0;
    std::array<Glyph, kCount> glyphs_{};
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace platform::gl
