/*
 * Both changers resolve the image on each call and write straight to it. The sprite and colour are
 * not kept here, so Serialize covers only the dependency.
 */
#include "Game/Utility/ImageEditor.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void ImageEditor::ChangeSprite(platform::Sprite* sprite) {
    if (platform::Image* target = image().get()) target->sprite(sprite);
}

void ImageEditor::ChangeColor(const platform::Color& color) {
    if (platform::Image* target = image().get()) target->color(color);
}

void ImageEditor::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_image", _image);
}

}  // namespace Game::Utility
