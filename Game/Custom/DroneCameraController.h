#pragma once
// DroneCameraController: aiming by dragging. Every frame it smooths the touch axes "Mouse X" and
// "Mouse Y", turns them into pan and tilt on the drone camera's recomposer (a positive vertical drag
// lowers the tilt), keeps both within their optional ranges, and eases the recomposer's zoom scale
// towards the requested `zoom`.
//
// The angle change per frame is `aimSpeed` x the smoothed axis, not scaled by the frame time (the axes
// are per-frame drag deltas); the smoothing closes speed x frame time of the gap each frame, so the view
// drifts briefly after the finger stops. The eased zoom starts at 0 when the component is created, so
// the view zooms in from the widest the recomposer allows over the first frames. Tilt and pan start
// from the recomposer's values at creation. Without a recomposer the values are tracked but written
// nowhere.
#include "Game/LerpableValue.h"
#include "Game/Optional.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vcam/CameraRecomposer.h"

namespace Game::Custom {

class DroneCameraController : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Bindable: the zoom scale to ease towards.
    void SetZoomScale(float scale) { zoom = scale; }

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::CameraRecomposer> cameraRecomposer;
    float aimSpeed = 0.5f;
    LerpableFloat tiltSpeed;
    LerpableFloat panSpeed;
    LerpableFloat zoomSpeed;
    OptionalVector2 tiltRange;
    OptionalVector2 panRange;

    // Run time.
    float tilt = 0.0f;
    float pan = 0.0f;
    float zoom = 1.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float deltaTime = 0.0f;
};

}  // namespace Game::Custom
