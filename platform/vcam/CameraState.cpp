/*
 * Passes each lens value to an archive under its own name, giving the field of view a range of
 * 0.001 to 179.
 */
#include "platform/vcam/CameraState.h"

namespace platform {

void LensSettings::Serialize(Archive& ar) {
    ar.Field("fieldOfView", fieldOfView, FieldRange{1e-3, 179});
    ar.Field("orthographicSize", orthographicSize);
    ar.Field("nearClipPlane", nearClipPlane);
    ar.Field("farClipPlane", farClipPlane);
    ar.Field("dutch", dutch);
}

}  // namespace platform
