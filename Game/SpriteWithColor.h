#pragma once
// A sprite with a tint colour (opaque white unless given): the look of a tab, for one.
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Game {

struct SpriteWithColor {
    SpriteWithColor() = default;
    explicit SpriteWithColor(platform::Ref<platform::Sprite> picture) : sprite(picture) {}
    SpriteWithColor(platform::Ref<platform::Sprite> picture, const platform::Color& tint)
        : sprite(picture), color(tint) {}

    void Serialize(platform::Archive& archive) {
        archive.Field("sprite", sprite);
        archive.Field("color", color);
    }

    platform::Ref<platform::Sprite> sprite;
    platform::Color color = platform::Color::White();
};

}  // namespace Game
