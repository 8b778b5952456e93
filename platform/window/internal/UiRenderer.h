#pragma once
// UiRenderer: draws the UI canvases over the frame, bottom canvas first, each tree in hierarchy order
// (parents under children, later siblings on top): images (sprite or plain tint, linear and radial
// fills, preserveAspect) and text labels (glyph atlas, alignment, the model's line layout: '\n' and word
// wrap). Geometry is collected into one persistent vertex array and drawn in runs that share a texture.
// Components are matched by their exact type (Image, Text, CanvasGroup): the UI has no subclasses of
// them. The canvas groups' alpha is carried down the tree as it is walked.
//
// Fonts: a label's Font names a file; it is looked up below the content root, then in
// /usr/share/fonts/truetype/dejavu/. A font that cannot be found or read falls back to DejaVu Sans
// (warned once per file); without DejaVu Sans text is not drawn (warned once).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/window/internal/GlUtil.h"

namespace platform {

class Canvas;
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
    struct Run {
        GLuint texture;
        int mode;  // 0 colour texture, 1 alpha from the red channel (glyphs)
        int first, count;
    };

    void DrawTree(const Transform& t, float groupAlpha);
    void AddImage(const Image& image, const RectTransform& rect, float alpha);
    void AddText(const Text& text, const RectTransform& rect, float alpha);
    void Emit(const Vertex* v, int count, GLuint texture, int mode);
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
    GlyphAtlas* defaultAtlas_ = nullptr;
    bool defaultTried_ = false;
    int quads_ = 0;
};

}  // namespace gl
}  // namespace platform
