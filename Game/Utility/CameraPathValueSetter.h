#pragma once
// CameraPathValueSetter: bindable setters that place a virtual camera on its dolly path. Set() applies
// `m_value`; Set(value) stores the value first (an int is taken as a float). The position is in the
// body's own units and is brought into the path's range on the way in (clamped on an open path,
// wrapped on a looped one, a non-finite value as 0), so the body never holds an out-of-range position;
// `m_value` keeps what was given. A path without waypoints keeps the value as given (the camera stays
// put until the path has points). Without a camera, or with a camera whose body is not a dolly,
// nothing happens. Without an authored camera the first one on this object or below it is used.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vcam/VirtualCamera.h"

namespace Game::Utility {

class CameraPathValueSetter : public platform::Behaviour {
public:
    void Awake() override;

    void Set();
    void Set(float value);
    void Set(std::int32_t value);

    // The camera's path-tracking body, or null.
    platform::TrackedDolly* trackedDolly() const;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::VirtualCamera> m_Cam;
    float m_value = 0.0f;
};

}  // namespace Game::Utility
