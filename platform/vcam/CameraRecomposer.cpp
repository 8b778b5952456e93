#include "platform/vcam/CameraRecomposer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;
}  // namespace

void CameraRecomposer::Apply(CameraState& state) const {
    // Pan turns about the world up (a left factor), tilt and dutch about the camera's own right and
    // forward axes (right factors), so the order between pan and tilt does not matter.
    Quaternion q = math::AngleAxis(pan_, Vector3(0, 1, 0)) * state.rotation;
    q = q * math::AngleAxis(tilt_, Vector3(1, 0, 0));
    q = q * math::AngleAxis(dutch_, Vector3(0, 0, 1));
    state.rotation = glm::normalize(q);
    const float zoom = std::isfinite(zoomScale_) ? zoomScale_ : 1.0f;
    state.lens.fieldOfView = std::clamp(state.lens.fieldOfView * zoom, kMinFov, kMaxFov);
    state.lens.orthographicSize *= zoom;
}

void CameraRecomposer::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("tilt", tilt_);
    ar.Field("pan", pan_);
    ar.Field("dutch", dutch_);
    ar.Field("zoomScale", zoomScale_);
}

}  // namespace platform
