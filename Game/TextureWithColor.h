/*
 * Pairs a texture reference with a colour and archives the two under fixed field names, so data
 * already stored depends on those names staying as they are.
 */
#pragma once
// A texture with a tint colour (opaque white unless given).
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace Game {

struct TextureWithColor {
    TextureWithColor() = default;
    // Explicit, so a bare texture reference is not silently converted; the colour keeps its white
    // initializer.
    explicit TextureWithColor(platform::Ref<platform::Texture> picture) : texture(picture) {}
    TextureWithColor(platform::Ref<platform::Texture> picture, const platform::Color& tint)
        : texture(picture), color(tint) {}

    void Serialize(platform::Archive& archive) {
        archive.Field("texture", texture);
        archive.Field("color", color);
    }

    platform::Ref<platform::Texture> texture;
    platform::Color color = platform::Color::White();
};

}  // namespace Game
