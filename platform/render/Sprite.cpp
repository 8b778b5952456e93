/*
 * Works out a sprite's effective rectangle and passes its stored fields to the archive.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Archive.h"

namespace platform {

Rect Sprite::rect() const {
    // Both sides must be positive: a 64 x 0 rect counts as empty.
    if (rect_.width > 0 && rect_.height > 0) return rect_;
    const Texture* t = texture_.get();
    return t ? Rect{0, 0, float(t->width()), float(t->height())} : Rect{0, 0, 1, 1};
}

void Sprite::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("texture", texture_);
    ar.Field("rect", rect_);
    ar.Field("pivot", pivot_);
    ar.Field("border", border_);
    ar.Field("pixelsPerUnit", pixelsPerUnit_);
}

}  // namespace platform
