/*
 * Derives the clip's frame count and archives its fields.
 */
#include "platform/video/VideoClip.h"

#include <cmath>

#include "platform/core/Archive.h"

namespace platform {

std::int64_t VideoClip::frameCount() const {
    // The small term absorbs rounding: 0.29 s at 100 fps multiplies to just under 29.
    return static_cast<std::int64_t>(std::floor(length_ * frameRate_ + 1e-9));
}

void VideoClip::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("length", length_, FieldRange::AtLeast(0.0));
    ar.Field("frameRate", frameRate_, FieldRange::AtLeast(0.0));
    ar.Field("originalPath", originalPath_);
}

}  // namespace platform
