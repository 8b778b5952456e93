#pragma once
// TextureCache: GL textures for the render model's textures, made on first use.
// - Texture2D with a path: the image file read with stb_image from below the content root (PNG, JPEG,
//   TGA, BMP...). A missing, unreadable or undecodable file draws as a magenta/white checker, with one
//   warning per texture. A Texture2D without a path is plain white.
// - RenderTexture: a framebuffer with a colour texture (and a depth buffer when depth > 0), resized
//   when the texture's size changes; its index is kept in the RenderTexture's backendHandle.
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/window/internal/GlUtil.h"

namespace platform {

class RenderTexture;
class Texture;

namespace gl {

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to sample for `texture` (white for null).
    GLuint Get(const Texture* texture);
    // The framebuffer to draw a camera into.
    GLuint Framebuffer(RenderTexture& target);
    GLuint white() const { return white_; }
    GLuint placeholder() const { return placeholder_; }

private:
    struct Entry {
        ObjectHandle handle;
        GLuint texture = 0;
        bool known = false;   // handle and kind recorded
        bool target = false;  // a RenderTexture: sampled from its framebuffer's colour
    };
    struct Target {
        ObjectHandle handle;
        const RenderTexture* owner = nullptr;
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0, depthBits = 0;
    };
    GLuint Load(const Texture& texture);
    Target& TargetOf(RenderTexture& target);
    static void Release(Target& t);

    std::filesystem::path root_;
    GLuint white_ = 0;
    GLuint placeholder_ = 0;
    std::unordered_map<const Texture*, Entry> textures_;
    std::vector<Target> targets_;
    std::uintptr_t generation_;  // tells this cache's backend handles from another's
};

}  // namespace gl
}  // namespace platform
