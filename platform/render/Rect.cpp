/*
 * Serializes a rectangle as its corner and size, one named field each.
 */
#include "platform/render/Rect.h"

#include "platform/core/Archive.h"

namespace platform {

void Rect::Serialize(Archive& ar) {
    ar.Field("x", x);
    ar.Field("y", y);
    ar.Field("width", width);
    ar.Field("height", height);
}

}  // namespace platform
