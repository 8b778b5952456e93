/*
 * Draws all canvases over the window in one pass. Draw lays the canvases out, sorts them if no
 * UiSystem has done so, and walks each tree with DrawTree, which passes images to AddImage and
 * labels to AddText. Both turn their element into screen-space triangles and hand them to Emit,
 * which gathers vertices and the runs that share a texture and mode. Only after the walk is the
 * whole list uploaded and drawn run by run, so the order of emission is the order on screen. Glyph
 * atlases and label vertices are kept from frame to frame.
 */
#include "platform/window/internal/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/internal/GlyphAtlas.h"
#include "platform/window/internal/RadialFill.h"
#include "platform/window/internal/TextureCache.h"

namespace platform::gl {
namespace {

// Positions arrive in pixels with (0, 0) at the bottom left: on an 800-wide screen x = 400 maps to
// 0 and x = 800 to 1. The text begins right after the opening delimiter because the version
// directive must be on the shader's first line.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 multiplies the texel by the vertex colour. Mode 1 is for glyph atlases, whose single
// channel is coverage: it becomes the alpha of a white texel, so the vertex colour alone tints the
// text.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Room for 512 quads of two triangles each; Draw enlarges the buffer when a frame needs more.
constexpr std::size_t kInitialVertices = 6 * 512;

// The screen position of a point of a rect given in its normalised (u, v), by the screen images of
// three corners (exact for overlays and any affine mapping).
struct ScreenQuad {
    // The image of the bottom-left corner and the two full edges from it. With origin (100, 50),
    // du (200, 0) and dv (0, 40), At(0.5, 0.5) is (200, 70).
    Vector2 origin, du, dv;
    Vector2 At(float u, float v) const { return origin + du * u + dv * v; }
};

// What RectTransform::LocalPointToScreenPoint gives, with the root canvas's camera looked up once per
// canvas rather than by a walk up the tree per point (every element drawn belongs to that root).
ScreenQuad MapRect(const RectTransform& rt, const Rect& local, const Camera* camera) {
    // Three corners are enough, as the fourth is origin + du + dv. Callers test the result with
    // Finite before using it.
    const Transform& t = rt.transform();
    auto at = [&](float x, float y) {
        return Canvas::RootWorldToScreenPoint(t.TransformPoint({x, y, 0}), camera);
    };
    const Vector2 bl = at(local.x, local.y);
    const Vector2 br = at(local.x + local.width, local.y);
    const Vector2 tl = at(local.x, local.y + local.height);
    return {bl, br - bl, tl - bl};
}

// One NaN or infinity in the mapping would spread to the element's vertices, so callers skip the
// element instead.
bool Finite(const ScreenQuad& q) {
    return std::isfinite(q.origin.x) && std::isfinite(q.origin.y) && std::isfinite(q.du.x) &&
           std::isfinite(q.du.y) && std::isfinite(q.dv.x) && std::isfinite(q.dv.y);
}

}  // namespace

// Without a program no buffers are made, and Draw returns at once. The texture cache cannot be
// copied: textures_ refers to the caller's, which must stay alive as long as Draw is called.
UiRenderer::UiRenderer(TextureCache& textures, std::filesystem::path contentRoot)
    : textures_(textures), root_(std::move(contentRoot)) {
    program_ = CompileProgram("ui", kVertex, kFragment);
    if (!program_) return;
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    modeLoc_ = glGetUniformLocation(program_, "uMode");
    glUseProgram(program_);
    // The sampler reads unit 0, the unit Draw makes active before binding each run's texture.
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    capacity_ = kInitialVertices;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex is position at byte 0, uv at 8 and colour at 16. The VAO keeps these offsets with
    // the buffer's name, so Draw can give the same buffer new storage without setting them again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(16));
    glBindVertexArray(0);
    vertices_.reserve(capacity_);
    runs_.reserve(256);
    lines_.reserve(64);
    canvases_.reserve(16);
    texts_.reserve(512);
    // The reserved size is also the limit of the table: KindOf stops adding types once it is full.
    kinds_.reserve(64);
}

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Extends the last run when texture and mode match, and starts a new one otherwise. Only the last
// run is considered, since joining an earlier one would change what covers what. Three images with
// one texture make a single run of 18 vertices; a label between two of them splits it.
void UiRenderer::Emit(const Vertex* v, int count, GLuint texture, int mode) {
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().mode == mode) {
        runs_.back().count += count;
    } else {
        // The run's first vertex is the list's size before the new vertices go in, so this has to
        // come before the insert.
        runs_.push_back({texture, mode, int(vertices_.size()), count});
    }
    vertices_.insert(vertices_.end(), v, v + count);
}

// The vertex and run lists are rebuilt each frame, though their storage is reused. The frame
// number advances before DropUnusedTexts and the walk, both of which measure a label's age by it.
void UiRenderer::Draw(int width, int height) {
    if (!program_) return;
    vertices_.clear();
    runs_.clear();
    quads_ = 0;
    ++frame_;
    DropUnusedTexts();

    canvases_.clear();
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Layout();
        for (Canvas* c : ui->drawOrder()) canvases_.push_back(c);
    } else {
        for (Canvas* c : Canvas::allCanvases())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) {
                c->Layout();
                canvases_.push_back(c);
            }
        // Lower sorting orders are drawn first and so end up underneath; among equals, the canvas
        // enabled later lies on top.
        std::sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            return a->enableSequence() < b->enableSequence();
        });
    }
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) {
            // Groups above the canvas's own object count too.
            const GameObject* above = c->gameObject().parentObject();
            // Resolving starts at the parent because DrawTree applies the canvas's own group
            // itself. Starting at the canvas would count an alpha of 0.5 twice and give 0.25.
            DrawTree(c->transform(), above ? CanvasGroup::Resolve(*above).alpha : 1.0f, c->eventCamera());
        }
    if (vertices_.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        // Taking the vector's capacity, not its size, makes the buffer grow in the vector's steps
        // instead of at each slightly larger frame.
        capacity_ = vertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glViewport(0, 0, width, height);
    // Drawing order alone decides what is on top, so depth is not tested. Culling is off because
    // the triangles' winding varies: radial fans run either way round and a transform may mirror
    // an element.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha adds up as coverage: half-transparent
    // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLoc_, float(width), float(height));
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs_) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glUniform1i(modeLoc_, r.mode);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    glBindVertexArray(0);
    // The depth test, culling and scissor test stay off, so whatever draws next must enable those
    // it needs.
    glDisable(GL_BLEND);
}

// Matches the exact class: an object of a class derived from Image counts as Other and is not
// drawn.
UiRenderer::Kind UiRenderer::KindOf(const Component& c) {
    // type_info equality falls back to comparing names for types that differ, which is most of the
    // comparisons here: remember each type seen by its type_info's address instead.
    const std::type_info* type = &typeid(c);
    for (const KnownType& k : kinds_)
        if (k.type == type) return k.kind;
    Kind kind = Kind::Other;
    if (*type == typeid(RectTransform))
        kind = Kind::Rect;
    else if (*type == typeid(Canvas))
        kind = Kind::Canvas;
    else if (*type == typeid(CanvasGroup))
        kind = Kind::Group;
    else if (*type == typeid(Image))
        kind = Kind::Image;
    else if (*type == typeid(Text))
        kind = Kind::Text;
    // Once full, the table is left as it is, and types outside it go through the comparisons above
    // each time.
    if (kinds_.size() < kinds_.capacity()) kinds_.push_back({type, kind});  // a full table just looks up
    return kind;
}

// Draws an object, then its children in order, so children cover their parent and later siblings
// cover earlier ones. An inactive object ends the walk of its branch. An object without a
// RectTransform draws nothing itself, but its children are still visited.
void UiRenderer::DrawTree(const Transform& t, float groupAlpha, const Camera* camera) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    // Components by exact type: a type comparison is far cheaper than a cast search over each one. The
    // canvas groups' alpha is carried down the tree (as CanvasGroup::Resolve computes it upwards).
    RectTransform* rect = nullptr;
    float ownAlpha = 1.0f;
    bool ignoreParents = false;
    bool graphics = false;
    // A first pass over the components, because a group or the RectTransform may come after the
    // graphic that depends on it.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        switch (KindOf(c)) {
            case Kind::Rect:
                rect = static_cast<RectTransform*>(&c);
                break;
            case Kind::Canvas:
                // A nested canvas that is switched off hides its part of the tree.
                if (!static_cast<const Canvas&>(c).enabled()) return;
                break;
            case Kind::Group: {
                const auto& group = static_cast<const CanvasGroup&>(c);
                if (!group.isActiveAndEnabled()) break;
                ownAlpha *= group.alpha();
                ignoreParents = ignoreParents || group.ignoreParentGroups();
                break;
            }
            case Kind::Image:
            case Kind::Text:
                graphics = true;
                break;
            case Kind::Other:
                break;
        }
    }
    // With 0.5 from above and a group of 0.8 here the result is 0.4, or 0.8 if the group ignores
    // its parents. Children inherit this value.
    const float alpha = ownAlpha * (ignoreParents ? 1.0f : groupAlpha);
    if (rect && graphics) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.componentAt(i);
            const Kind kind = KindOf(c);
            if (kind == Kind::Image) {
                const auto& image = static_cast<const Image&>(c);
                if (image.isActiveAndEnabled()) AddImage(image, *rect, alpha, camera);
            } else if (kind == Kind::Text) {
                const auto& text = static_cast<const Text&>(c);
                if (text.isActiveAndEnabled()) AddText(text, *rect, alpha, camera);
            }
        }
    }
    for (int i = 0; i < t.childCount(); ++i) DrawTree(t.GetChild(i), alpha, camera);
}

void UiRenderer::AddImage(const Image& image, const RectTransform& rt, float alpha, const Camera* camera) {
    Color color = image.color();
    color.a *= alpha;
    // Written as a negated comparison so that a NaN is turned away too, as with the sizes below.
    if (!(color.a > 0.0f)) return;
    const Rect area = image.drawRect();
    if (!(area.width > 0) || !(area.height > 0)) return;
    const ScreenQuad q = MapRect(rt, area, camera);
    if (!Finite(q)) return;

    GLuint texture = textures_.white();
    Vector2 uv0(0, 0), uv1(1, 1);
    if (Sprite* s = image.sprite(); s && s->texture()) {
        texture = textures_.Get(s->texture());
        const Rect sr = s->rect();
        const float tw = float(s->texture()->width()), th = float(s->texture()->height());
        // The sprite's rect in texels becomes a fraction of its texture: (32, 0, 32, 32) in a 64 x
        // 64 texture gives u from 0.5 to 1 and v from 0 to 0.5.
        uv0 = {sr.x / tw, sr.y / th};
        uv1 = {(sr.x + sr.width) / tw, (sr.y + sr.height) / th};
    }
    // The same (u, v) picks both the screen point and the texel, so a partial fill crops the
    // picture instead of squeezing it.
    auto vertex = [&](float u, float v) {
        const Vector2 p = q.At(u, v);
        return Vertex{
            p.x,     p.y,    uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v, color.r, color.g,
            color.b, color.a};
    };

    const FillMethod method = image.fillMethod();
    if (method == FillMethod::Radial90 || method == FillMethod::Radial180 ||
        method == FillMethod::Radial360) {
        const RadialFan fan =
            MakeRadialFan(method, image.fillOrigin(), image.fillClockwise(), image.fillAmount());
        // The fan has count - 2 triangles around points[0], and none when count is below 3. A
        // clockwise Radial360 fill of 0.25 from the bottom has four points, (0.5, 0.5), (0.5, 0),
        // (0, 0) and (0, 0.5), hence two triangles.
        for (int i = 1; i + 1 < fan.count; ++i) {
            const Vertex tri[3] = {vertex(fan.points[0].x, fan.points[0].y),
                                   vertex(fan.points[i].x, fan.points[i].y),
                                   vertex(fan.points[i + 1].x, fan.points[i + 1].y)};
            Emit(tri, 3, texture, 0);
        }
        ++quads_;
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const Rect f = image.filledRect();
        if (!(f.width > 0) || !(f.height > 0)) return;
        // The filled part as fractions of the full rect: with area.x = -50 and width 100, a fill
        // of x = -50 and width 50 gives u from 0 to 0.5.
        u0 = (f.x - area.x) / area.width;
        u1 = (f.x + f.width - area.x) / area.width;
        v0 = (f.y - area.y) / area.height;
        v1 = (f.y + f.height - area.y) / area.height;
    }
    const Vertex quad[6] = {vertex(u0, v0), vertex(u1, v0), vertex(u1, v1),
                            vertex(u0, v0), vertex(u1, v1), vertex(u0, v1)};
    Emit(quad, 6, texture, 0);
    ++quads_;
}

// Returns the atlas to draw a label with, or null when neither its font nor the default could be
// baked. Atlases are owned by atlases_ and kept under the font's file name; the pointers handed
// out do not own them.
GlyphAtlas* UiRenderer::AtlasFor(const Text& text) {
    if (!defaultTried_) {
        // Set before the attempt, so a failure is neither retried nor reported again.
        defaultTried_ = true;
        auto atlas = std::make_unique<GlyphAtlas>();
        std::string error;
        if (atlas->Build(kDefaultFont, error)) {
            defaultAtlas_ = atlas.get();
            // A Font with this file name finds the default atlas here, without a search below the
            // content root.
            atlases_.emplace("DejaVuSans.ttf", std::move(atlas));
        } else {
            Log::Warningf("UI text: the default font cannot be loaded ({}); text is not drawn.", error);
        }
    }
    const Font* font = text.font();
    if (!font || font->fileName().empty()) return defaultAtlas_;
    auto it = atlases_.find(font->fileName());
    // A null entry records a font that failed earlier; its labels use the default.
    if (it != atlases_.end()) return it->second ? it->second.get() : defaultAtlas_;
    // First sight of this file name: below the content root, then with the system's DejaVu fonts.
    auto atlas = std::make_unique<GlyphAtlas>();
    std::string error;
    const std::filesystem::path name(font->fileName());
    bool built = false;
    // An absolute name would replace the root when joined to it. Normalising first exposes names
    // that climb out: a/../../b.ttf becomes ../b.ttf and is not tried.
    if (!name.is_absolute() && name.lexically_normal().native().rfind("..", 0) != 0) {
        for (const auto& candidate :
             {root_ / name, std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) && atlas->Build(candidate, error)) {
                built = true;
                break;
            }
        }
    }
    if (!built) {
        Log::Warningf("UI text: font '{}' cannot be loaded{}{}; using DejaVu Sans.", font->fileName(),
                      error.empty() ? "" : ": ", error);
        // The null is stored under the name, so the files are searched and the warning given once
        // per name.
        atlas.reset();
    }
    // Read before the move, which leaves atlas empty.
    GlyphAtlas* result = atlas ? atlas.get() : defaultAtlas_;
    atlases_.emplace(font->fileName(), std::move(atlas));
    return result;
}

// Builds a label's quads only when something that shapes them has changed, and otherwise emits the
// vertices kept from an earlier frame.
void UiRenderer::AddText(const Text& text, const RectTransform& rt, float alpha, const Camera* camera) {
    const std::string& s = text.text();
    if (s.empty()) return;
    Color color = text.color();
    color.a *= alpha;
    if (!(color.a > 0.0f)) return;
    GlyphAtlas* atlas = AtlasFor(text);
    if (!atlas) return;
    const Rect area = rt.rect();
    // A zero side is mapped as one unit, since the vertex positions are divided by it. Text can
    // still run past such a rect: at w = 1, a point 30 units along is origin + 30 * du. Alignment
    // keeps using the real size.
    const float w = area.width != 0 ? area.width : 1.0f, h = area.height != 0 ? area.height : 1.0f;
    const ScreenQuad q = MapRect(rt, {area.x, area.y, w, h}, camera);
    if (!Finite(q)) return;

    // Together with the atlas, font size, alignment, overflow and string compared below, this
    // covers what the vertices are built from. Any new input to them must be compared too, or old
    // vertices will keep being drawn. It also covers an entry whose address now belongs to another
    // label.
    const float key[14] = {area.x, area.y, area.width, area.height, q.origin.x, q.origin.y, q.du.x,
                           q.du.y, q.dv.x, q.dv.y,     color.r,     color.g,    color.b,    color.a};
    CachedText& cached = texts_[&text];  // a label's first sight only allocates
    // Marked on reuse as well, so that DropUnusedTexts keeps labels that are still drawn but do
    // not change.
    cached.lastFrame = frame_;
    const bool same = cached.atlas == atlas && cached.fontSize == text.fontSize() &&
                      cached.alignment == int(text.alignment()) &&
                      cached.overflow == int(text.horizontalOverflow()) &&
                      std::equal(std::begin(key), std::end(key), std::begin(cached.key)) && cached.text == s;
    if (!same) {
        cached.atlas = atlas;
        cached.fontSize = text.fontSize();
        cached.alignment = int(text.alignment());
        cached.overflow = int(text.horizontalOverflow());
        std::copy(std::begin(key), std::end(key), std::begin(cached.key));
        cached.text.assign(s);
        cached.vertices.clear();
        cached.quads = 0;

        // Work in the rect's local units (y up); glyph metrics are at the baked size, y down. The lines
        // are the model's layout, measured with this atlas.
        const float scale = float(text.fontSize()) / GlyphAtlas::kBakedPixels;
        const float lineHeight = atlas->lineHeight() * scale;
        const TextBlock laid = text.Layout(&lines_, *atlas);
        const float block = lineHeight * float(laid.lineCount);
        const int anchor = int(text.alignment());
        // The alignment value counts row by row, three to a row: 5 gives column 2 and row 1, which
        // is right and middle.
        const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
        float top = area.y + area.height;
        // With area.y = 0, height 100 and a block of 40 the top is at 70, so the block fills 30 to
        // 70. A block taller than the rect sticks out equally above and below.
        if (row == 1) top = area.y + (area.height + block) * 0.5f;
        if (row == 2) top = area.y + block;
        auto vertex = [&](float x, float y, float u, float v) {
            const Vector2 p = q.At((x - area.x) / w, (y - area.y) / h);
            return Vertex{p.x, p.y, u, v, color.r, color.g, color.b, color.a};
        };
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            const TextLine& l = lines_[line];
            const std::string_view text_line(s.data() + l.begin, l.end - l.begin);
            float pen = area.x;
            if (column == 1) pen = area.x + (area.width - l.width) * 0.5f;
            if (column == 2) pen = area.x + area.width - l.width;
            // Glyph offsets are taken from the baseline, which for the first line lies one ascent
            // below the top of the block.
            const float baseline = top - atlas->ascent() * scale - lineHeight * float(line);
            // NextUtf8Char moves i past the character it reads, hence no increment here.
            for (std::size_t i = 0; i < text_line.size();) {
                const GlyphAtlas::Glyph& g = atlas->glyph(NextUtf8Char(text_line, i));
                // A glyph without a box, such as a space, adds no quad but still moves the pen.
                if (g.x1 > g.x0) {
                    const float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
                    // Turns y-down offsets into y-up positions: with baseline 100, scale 0.5, g.y0
                    // = -30 and g.y1 = 6, the quad runs from 97 to 115. The bottom edge therefore
                    // takes v1 and the top edge v0.
                    const float y0 = baseline - g.y1 * scale, y1 = baseline - g.y0 * scale;
                    const Vertex quad[6] = {vertex(x0, y0, g.u0, g.v1), vertex(x1, y0, g.u1, g.v1),
                                            vertex(x1, y1, g.u1, g.v0), vertex(x0, y0, g.u0, g.v1),
                                            vertex(x1, y1, g.u1, g.v0), vertex(x0, y1, g.u0, g.v0)};
                    cached.vertices.insert(cached.vertices.end(), std::begin(quad), std::end(quad));
                    ++cached.quads;
                }
                pen += g.advance * scale;
            }
        }
    }
    if (!cached.vertices.empty())
        Emit(cached.vertices.data(), int(cached.vertices.size()), atlas->texture(), 1);
    quads_ += cached.quads;
}

// Sweeps the label cache once every 600 frames and drops entries not drawn for more than 600, so
// an unused entry lasts between 601 and 1200 frames. The label pointers serve only as keys here
// and are not followed, as their objects may be gone.
void UiRenderer::DropUnusedTexts() {
    // Labels gone or hidden for a few seconds; their entries are made again if they come back.
    constexpr std::uint64_t kKeepFrames = 600;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();)
        it = frame_ - it->second.lastFrame > kKeepFrames ? texts_.erase(it) : std::next(it);
}

}  // namespace platform::gl
