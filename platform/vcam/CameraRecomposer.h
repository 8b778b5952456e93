#pragma once
// CameraRecomposer: the last stage of a virtual camera on the same object. On top of the framed shot it
// pans about the world up, tilts about the camera's right axis, rolls (dutch) about the view direction,
// all in degrees, and multiplies the field of view (and an orthographic size) by `zoomScale`. The
// resulting field of view is kept within [1, 179] degrees, so a zoom scale of 0 gives the narrowest view
// rather than a broken one. Values are written at once and read every frame; nothing accumulates.
#include "platform/core/Behaviour.h"
#include "platform/vcam/CameraState.h"

namespace platform {

class CameraRecomposer : public Behaviour {
public:
    float tilt() const { return tilt_; }
    void tilt(float degrees) { tilt_ = degrees; }
    float pan() const { return pan_; }
    void pan(float degrees) { pan_ = degrees; }
    float dutch() const { return dutch_; }
    void dutch(float degrees) { dutch_ = degrees; }
    float zoomScale() const { return zoomScale_; }
    void zoomScale(float scale) { zoomScale_ = scale; }

    // Applies the stage to a shot.
    void Apply(CameraState& state) const;

    void Serialize(Archive& ar) override;

private:
    float tilt_ = 0.0f;
    float pan_ = 0.0f;
    float dutch_ = 0.0f;
    float zoomScale_ = 1.0f;
};

}  // namespace platform
