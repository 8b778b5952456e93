/*
 * Bakes one range of a font's characters into a single-channel texture and answers glyph and width
 * queries from the table made with it. Build reads the file, packs the glyphs with stb_truetype,
 * converts the metrics to pixels and uploads the result; it needs a current GL context, and so
 * does the destructor once a texture exists. Every failure in Build returns before the members are
 * changed.
 */
#include "platform/window/internal/GlyphAtlas.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb_truetype.h>

namespace platform::gl {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Build(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the font file '" + file.string() + "' cannot be read";
        return false;
    }
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The length is checked first because stb_truetype reads the header without knowing how long
    // the data is. info keeps a pointer into font, so font must outlive it.
    if (font.size() < 12 || stbtt_GetNumberOfFonts(font.data()) < 1 ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        error = "'" + file.string() + "' is not a TrueType font";
        return false;
    }
    std::vector<unsigned char> pixels(std::size_t(kSize) * kSize);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kSize, kSize, 0, 2, nullptr)) {
        error = "the glyph atlas cannot be packed";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, font.data(), 0, kBakedPixels, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "'" + file.string() + "' has glyphs that do not fit the atlas";
        return false;
    }
    // Font units to pixels: with a scale of 0.02 an ascent of 1900 becomes 38.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(gap) * scale;
    const float inv = 1.0f / float(kSize);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[std::size_t(i)];
        glyphs_[std::size_t(i)] = {
            float(p.x0) * inv, float(p.y0) * inv, float(p.x1) * inv, float(p.y1) * inv, p.xoff, p.yoff,
            p.xoff2,           p.yoff2,           p.xadvance};
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are one byte per pixel without padding, while GL assumes rows aligned to 4 bytes by
    // default. The setting stays in force for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t c) const {
    if (c < char32_t(kFirst) || c >= char32_t(kFirst + kCount)) c = U'?';
    return glyphs_[std::size_t(c) - kFirst];
}

float GlyphAtlas::Measure(std::string_view line) const {
    float w = 0;
    // NextChar moves i on, so the loop has no step of its own.
    for (std::size_t i = 0; i < line.size();) w += glyph(NextChar(line, i)).advance;
    return w;
}

}  // namespace platform::gl
