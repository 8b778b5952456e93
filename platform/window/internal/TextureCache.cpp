/*
 * Maps model textures to GL texture names and render textures to framebuffers. Get remembers one
 * entry per texture object: an image is loaded once and its GL name kept, while a render texture
 * goes through TargetOf each time, because its GL objects are rebuilt when its size or depth
 * changes. Framebuffer takes the same path, so the texture sampled is the one drawn into. The
 * white and placeholder textures are shared by many entries and are deleted only by the
 * destructor, which needs the GL context current.
 */
#include "platform/window/internal/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <string>

#include <stb_image.h>

#include "platform/content/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform::gl {
namespace {

// Leaves the new texture bound on the active unit. Smooth textures need the mipmaps generated at
// the end, since their minifying filter reads them and the texture would be incomplete without
// them; the others use GL_NEAREST and need none.
GLuint MakeTexture(int w, int h, const unsigned char* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// Handles carry the cache's generation in the high bits so a RenderTexture kept across two backends
// is never mistaken for a slot of the new one.
std::uintptr_t NextGeneration() {
    // Starting at 1 keeps a backend handle of 0 from matching any cache. The first cache gets
    // 0x100000, which leaves the low 20 bits for the slot number.
    static std::atomic<std::uintptr_t> next{1};
    return next++ << 20;
}
constexpr std::uintptr_t kSlotMask = (std::uintptr_t(1) << 20) - 1;

}  // namespace

TextureCache::TextureCache(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), generation_(NextGeneration()) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    unsigned char checker[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* p = checker + (y * 8 + x) * 4;
            // Blocks of 2 x 2 texels alternate: (0, 0) is magenta, (2, 0) white, (2, 2) magenta
            // again.
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    placeholder_ = MakeTexture(8, 8, checker, false);
}

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : textures_)
        if (entry.texture != white_ && entry.texture != placeholder_) glDeleteTextures(1, &entry.texture);
    for (Target& t : targets_) {
        // A render texture that outlives the cache gets its handle cleared; the owner pointer is
        // used only after the handle shows that the object still exists.
        if (Object::Resolve(t.handle) == t.owner && t.owner)
            const_cast<RenderTexture*>(t.owner)->backendHandle(0);
        Release(t);
    }
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &placeholder_);
}

GLuint TextureCache::Get(const Texture* texture) {
    if (!texture) return white_;
    // The kind is found once per texture object: a cast search on every sprite and material each frame
    // costs more than the lookup.
    Entry& e = textures_[texture];
    // A handle that resolves to something else means the address now belongs to another texture,
    // so the old GL texture is dropped and the kind found again.
    if (!e.known || Object::Resolve(e.handle) != texture) {
        if (e.texture && e.texture != white_ && e.texture != placeholder_) glDeleteTextures(1, &e.texture);
        e.handle = texture->handle();
        e.known = true;
        e.target = dynamic_cast<const RenderTexture*>(texture) != nullptr;
        e.texture = e.target ? 0 : Load(*texture);
    }
    // Render textures keep no GL name in the entry, as TargetOf may replace the colour texture at
    // any call.
    if (e.target)
        return TargetOf(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(*texture))).color;
    return e.texture;
}

// Each failure, be it a bad path, an unreadable file or an undecodable image, ends at the warning
// below. Get stores the placeholder returned, so the file is not tried again on later calls.
GLuint TextureCache::Load(const Texture& texture) {
    auto* t2d = dynamic_cast<const Texture2D*>(&texture);
    if (!t2d || t2d->path().empty()) return white_;
    const std::string& path = t2d->path();
    std::string bytes, error;
    const NormalizedPath normal = NormalizeContentPath(path);
    if (!normal.ok()) {
        error = normal.error;
    } else if (ReadContentFile(root_, normal.path, bytes, error)) {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      int(bytes.size()), &w, &h, &channels, 4);
        if (pixels) {
            // Image rows are stored top first; GL's first row is the bottom one.
            const std::size_t row = std::size_t(w) * 4;
            std::string flipped(row * std::size_t(h), '\0');
            // With h = 4, output row 0 is copied from image row 3.
            for (int y = 0; y < h; ++y)
                std::copy_n(pixels + row * std::size_t(h - 1 - y), row,
                            flipped.data() + row * std::size_t(y));
            stbi_image_free(pixels);
            return MakeTexture(w, h, reinterpret_cast<const unsigned char*>(flipped.data()), true);
        }
        error = std::string("it is not an image stb_image can read (") + stbi_failure_reason() + ")";
    }
    Log::Warningf("Texture '{}': cannot load '{}': {}; drawing a placeholder.", texture.name(), path, error);
    return placeholder_;
}

// Zeroing the names makes a second call harmless and makes TargetOf see that the framebuffer has
// to be built.
void TextureCache::Release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.framebuffer = t.color = t.depth = 0;
}

// Finds or makes the slot of a render texture, then rebuilds its GL objects if size or depth
// differ. The reference points into a vector that may grow, so it must not be held across another
// call.
TextureCache::Target& TextureCache::TargetOf(RenderTexture& rt) {
    const std::uintptr_t h = rt.backendHandle();
    Target* target = nullptr;
    // The low bits hold the slot index plus one: 0x100003 is generation 1, index 2. The owner and
    // its handle are checked as well, since a slot can pass to another render texture.
    if ((h & ~kSlotMask) == generation_ && (h & kSlotMask) >= 1 && (h & kSlotMask) <= targets_.size()) {
        Target& t = targets_[(h & kSlotMask) - 1];
        if (t.owner == &rt && Object::Resolve(t.handle) == &rt) target = &t;
    }
    if (!target) {
        // Reuse the slot of a render texture that is gone.
        for (Target& t : targets_)
            if (!t.owner || Object::Resolve(t.handle) != t.owner) {
                Release(t);
                target = &t;
                break;
            }
        if (!target) target = &targets_.emplace_back();
        *target = Target{};
        target->owner = &rt;
        target->handle = rt.handle();
        rt.backendHandle(generation_ | std::uintptr_t(target - targets_.data() + 1));
    }
    // GL gets one of two depth formats: 32 becomes 24, 8 becomes 16, and 0 means no depth buffer.
    const int depthBits = rt.depth() >= 24 ? 24 : rt.depth() > 0 ? 16 : 0;
    if (target->framebuffer && target->width == rt.width() && target->height == rt.height() &&
        target->depthBits == depthBits)
        return *target;
    Release(*target);
    // Made while a camera may be drawing (a material showing a texture not rendered yet): keep its target.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    target->width = rt.width();
    target->height = rt.height();
    target->depthBits = depthBits;
    glGenTextures(1, &target->color);
    glBindTexture(GL_TEXTURE_2D, target->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width, target->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
    if (depthBits) {
        glGenRenderbuffers(1, &target->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits == 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              target->width, target->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
    }
    // An incomplete framebuffer is only reported; the target is still returned.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warningf("Render texture '{}' ({} x {}): the GL framebuffer is incomplete.", rt.name(),
                      target->width, target->height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    return *target;
}

GLuint TextureCache::Framebuffer(RenderTexture& target) {
    return TargetOf(target).framebuffer;
}

}  // namespace platform::gl
