/*
 * Turns a stored number into a position on a camera's dolly path. Both overloads that take a value
 * end in Set(), which looks the dolly up again on each call, so a replaced `m_Cam` takes effect at
 * the next Set.
 */
#include "Game/Utility/CameraPathValueSetter.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::Utility {

void CameraPathValueSetter::Awake() {
    if (!m_Cam.held()) m_Cam = gameObject().GetComponentInChildren<platform::VirtualCamera>(true);
}

platform::TrackedDolly* CameraPathValueSetter::trackedDolly() const {
    platform::VirtualCamera* cam = m_Cam.get();
    return cam ? cam->GetTrackedDolly() : nullptr;
}

void CameraPathValueSetter::Set() {
    platform::TrackedDolly* dolly = trackedDolly();
    if (!dolly) return;
    float position = m_value;
    if (const platform::DollyPath* path = dolly->path.get(); path && path->waypointCount() > 0) {
        // Standardised in path units, then back into the body's units.
        const float inPathUnits = path->StandardizePosition(position, dolly->positionUnits);
        // For normalized units the result is divided by the path's length in path units: with a
        // maximum of 4 on an open path, 0.5 becomes 2 and then 0.5 again, while 1.5 is clamped to
        // 4 and gives 1. A maximum of 0 yields 0 instead of a division by zero.
        const float max = path->maxPosition();
        position = dolly->positionUnits == platform::PathPositionUnits::Normalized
                       ? (max > 0.0f ? inPathUnits / max : 0.0f)
                       : inPathUnits;
    }
    dolly->pathPosition = position;
}

void CameraPathValueSetter::Set(float value) {
    m_value = value;
    Set();
}

void CameraPathValueSetter::Set(std::int32_t value) {
    Set(static_cast<float>(value));
}

void CameraPathValueSetter::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_Cam", m_Cam);
    archive.Field("m_value", m_value);
}

}  // namespace Game::Utility
