/*
 * Each texture kind archives its base's fields before its own; sizes go through unclamped, because
 * the floor of 1 is applied in the getters.
 */
#include "platform/render/Texture.h"

#include "platform/core/Archive.h"

namespace platform {

void Texture::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("width", width_);
    ar.Field("height", height_);
}

void Texture2D::Serialize(Archive& ar) {
    Texture::Serialize(ar);
    ar.Field("path", path_);
}

void RenderTexture::Serialize(Archive& ar) {
    Texture::Serialize(ar);
    ar.Field("depth", depth_);
}

}  // namespace platform
