#pragma once
// ImageEditor: swaps an image's picture and tint. Without an image (an authoring error) it does
// nothing.
#include "Game/RenderDependencies.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class ImageEditor : public platform::Behaviour {
public:
    platform::Ref<platform::Image> image() { return _image.Resolve(this); }

    void ChangeSprite(platform::Sprite* sprite);
    void ChangeColor(const platform::Color& color);

    void Serialize(platform::Archive& archive) override;

    ImageDependency _image;
};

}  // namespace Game::Utility
