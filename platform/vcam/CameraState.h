#pragma once
// The lens of a virtual camera and the shot its pipeline produces.
#include "platform/core/Archive.h"
#include "platform/core/Math.h"

namespace platform {

struct LensSettings {
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // for orthographic cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f;  // roll about the view direction, degrees
    void Serialize(Archive& ar);
};

struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    LensSettings lens;
};

}  // namespace platform
