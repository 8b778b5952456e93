#pragma once
// UiRenderer: draws the UI canvases over the frame, bottom canvas first, each tree in hierarchy order
// (parents under children, later siblings on top): images (sprite or plain tint, linear and radial
// fills, preserveAspect) and text labels (glyph atlas, alignment, the model's line layout: '\n' and word
// wrap). Geometry is collected into one persistent vertex array and drawn in runs that share a texture.
// Components are matched by their exact type (Image, Text, CanvasGroup): the UI has no subclasses of
// them. The canvas groups' alpha is carried down the tree as it is walked.
//
// Each label's glyph quads are kept between frames with what they were built from (the text, atlas,
// size, alignment, overflow, rect, its screen mapping and the tinted colour) and rebuilt only when one
// of those changes, so an unchanged label costs a comparison and a copy. Entries of labels not drawn
// for a while are dropped.
//
// Fonts: a label's Font names a file; it is looked up below the content root, then in
// /usr/share/fonts/truetype/dejavu/. A font that cannot be found or read falls back to DejaVu Sans
// (warned once per file); without DejaVu Sans text is not drawn (warned once).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/window/internal/GlUtil.h"

namespace platform {

class Camera;
class Canvas;
class Component;
class Image;
class RectTransform;
class Text;
class Transform;

namespace gl {

class GlyphAtlas;
class TextureCache;

class UiRenderer {
public:
    UiRenderer(TextureCache& textures, std::filesystem::path contentRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return program_ != 0; }
    // Draws every root canvas onto the bound framebuffer of the given size.
    void Draw(int width, int height);
    int lastQuadCount() const { return quads_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    struct CachedText {
        std::string text;
        const GlyphAtlas* atlas = nullptr;
        std::int32_t fontSize = 0;
        int alignment = 0, overflow = 0;
        float key[14] = {};  // rect, screen mapping, colour
        std::vector<Vertex> vertices;
        int quads = 0;
        std::uint64_t lastFrame = 0;
    };
    enum class Kind : std::uint8_t { Other, Rect, Canvas, Group, Image, Text };
    struct KnownType {
        const std::type_info* type;
        Kind kind;
    };
    struct Run {
        GLuint texture;
        int mode;  // 0 colour texture, 1 alpha from the red channel (glyphs)
        int first, count;
    };

    Kind KindOf(const Component& c);
    // `camera` is the root canvas's eventCamera() (null for overlays).
    void DrawTree(const Transform& t, float groupAlpha, const Camera* camera);
    void AddImage(const Image& image, const RectTransform& rect, float alpha, const Camera* camera);
    void AddText(const Text& text, const RectTransform& rect, float alpha, const Camera* camera);
    void Emit(const Vertex* v, int count, GLuint texture, int mode);
    void DropUnusedTexts();
    GlyphAtlas* AtlasFor(const Text& text);

    TextureCache& textures_;
    std::filesystem::path root_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint screenLoc_ = -1, modeLoc_ = -1;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Canvas*> canvases_;
    std::vector<TextLine> lines_;                                           // the label being drawn
    std::unordered_map<std::string, std::unique_ptr<GlyphAtlas>> atlases_;  // by font file name
    std::unordered_map<const Text*, CachedText> texts_;
    std::uint64_t frame_ = 0;
    std::vector<KnownType> kinds_;  // component types seen, by type_info address
    GlyphAtlas* defaultAtlas_ = nullptr;
    bool defaultTried_ = false;
    int quads_ = 0;
};

}  // namespace gl
}  // namespace platform
