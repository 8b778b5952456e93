#pragma once
// Textures: pictures that materials, sprites and cameras refer to.
//
// - Texture: the common base, a size in pixels. Sizes below 1 read as 1 so code that divides by them
//   stays finite.
// - Texture2D: a picture, optionally read from an image file named by a content-relative `path` (the
//   GL backend loads it and must keep it inside the content root; headless only the size matters).
// - RenderTexture: a picture a camera renders into (the mirror uses one). `depth` is the depth buffer's
//   bits (0, 16 or 24). The backend keeps its GPU object in `backendHandle`, a run-time value.
#include <cstdint>
#include <string>

#include "platform/core/DataAsset.h"

namespace platform {

class Texture : public DataAsset {
public:
    int width() const { return width_ < 1 ? 1 : width_; }
    void width(int value) { width_ = value; }
    int height() const { return height_ < 1 ? 1 : height_; }
    void height(int value) { height_ = value; }

    void Serialize(Archive& archive) override;

protected:
    Texture() = default;
    Texture(int w, int h) : width_(w), height_(h) {}

private:
    int width_ = 1;
    int height_ = 1;
};

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : Texture(w, h) {}

    const std::string& path() const { return path_; }
    void path(std::string value) { path_ = std::move(value); }

    void Serialize(Archive& archive) override;

private:
    std::string path_;
};

class RenderTexture : public Texture {
public:
    RenderTexture() : Texture(256, 256) {}
    RenderTexture(int w, int h, int depthBits = 24) : Texture(w, h), depth_(depthBits) {}

    int depth() const { return depth_; }
    void depth(int bits) { depth_ = bits; }

    // The backend's object for this texture (0 until the backend makes one).
    std::uintptr_t backendHandle() const { return backendHandle_; }
    void backendHandle(std::uintptr_t value) { backendHandle_ = value; }

    void Serialize(Archive& archive) override;

private:
    int depth_ = 24;
    std::uintptr_t backendHandle_ = 0;
};

}  // namespace platform
