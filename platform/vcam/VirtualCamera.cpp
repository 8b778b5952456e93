/*
 * Computes a camera's shot each time UpdateCameraState runs. The object's own pose is the starting
 * point, the body step may replace the position, and the aim step then turns the camera as seen
 * from that new position. The pose goes to the transform when a body or aim is set, and to state_,
 * where lens roll and the recomposer are added. Enabling and disabling keep the shared live list
 * current, while a growing sequence number records which camera was enabled or prioritised last.
 */
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/vcam/CameraRecomposer.h"
#include "platform/vcam/VcamInput.h"
#include "platform/vcam/internal/VcamRegistry.h"

namespace platform {

// The unused pointer argument only selects the overload. The table is static because the returned
// span refers to it after the call ends.
std::span<const EnumEntry> EnumEntries(VcamBody*) {
    static constexpr EnumEntry e[] = {{"None", 0}, {"Transposer", 1}, {"TrackedDolly", 2}};
    return e;
}
std::span<const EnumEntry> EnumEntries(VcamAim*) {
    static constexpr EnumEntry e[] = {{"None", 0}, {"LookAt", 1}, {"SameAsFollowTarget", 2}, {"Pov", 3}};
    return e;
}
std::span<const EnumEntry> EnumEntries(TransposerBinding*) {
    static constexpr EnumEntry e[] = {{"WorldSpace", 0}, {"LockToTarget", 1}};
    return e;
}
std::span<const EnumEntry> EnumEntries(DollyCameraUp*) {
    static constexpr EnumEntry e[] = {{"Default", 0}, {"Path", 1}, {"PathNoRoll", 2}};
    return e;
}

void Transposer::Serialize(Archive& ar) {
    ar.Field("followOffset", followOffset);
    ar.Field("bindingMode", bindingMode);
}

void TrackedDolly::Serialize(Archive& ar) {
    ar.Field("path", path);
    ar.Field("pathPosition", pathPosition);
    ar.Field("positionUnits", positionUnits);
    ar.Field("pathOffset", pathOffset);
    ar.Field("cameraUp", cameraUp);
}

// Adds one reading to the stored value per call, so an extra call in the same frame moves the axis
// again.
void InputAxis::Update() {
    if (name.empty()) return;
    float v = VcamInput::GetInputAxis(name) * gain;
    // A NaN or infinity added here would stay in value for good, so such a reading is dropped.
    if (!std::isfinite(v)) return;
    value += invert ? -v : v;
    // An empty or reversed range is pinned to minValue, since it would make fmod divide by zero or
    // give clamp bounds out of order.
    if (maxValue <= minValue) {
        value = minValue;
    } else if (wrap) {
        const float range = maxValue - minValue;
        // With a range of -180 to 180, 190 becomes -180 + fmod(370, 360) = -170. fmod keeps the
        // sign of its input, so -190 stays -190 here and needs the next line to become 170.
        value = minValue + std::fmod(value - minValue, range);
        if (value < minValue) value += range;
    } else {
        value = std::clamp(value, minValue, maxValue);
    }
}

void InputAxis::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("gain", gain);
    ar.Field("value", value);
    ar.Field("minValue", minValue);
    ar.Field("maxValue", maxValue);
    ar.Field("wrap", wrap);
    ar.Field("invert", invert);
}

void PovAim::Serialize(Archive& ar) {
    ar.Field("horizontal", horizontal);
    ar.Field("vertical", vertical);
}

VirtualCamera::~VirtualCamera() {
    auto& live = detail::LiveVirtualCameras();
    // Erasing does nothing when OnDisable already removed the pointer; otherwise this keeps a
    // dangling one out of the list.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Transform* VirtualCamera::follow() const {
    return follow_.get();
}
void VirtualCamera::follow(Transform* target) {
    follow_ = target;
}
Transform* VirtualCamera::lookAt() const {
    return lookAt_.get();
}
void VirtualCamera::lookAt(Transform* target) {
    lookAt_ = target;
}

CameraRecomposer* VirtualCamera::recomposer() const {
    CameraRecomposer* r = recomposer_.get();
    // The cached component is looked up again once it is gone or marked for destruction. A
    // disabled one stays cached and is filtered out on return, so enabling it takes effect without
    // another lookup.
    if (!r || r->destroyRequested()) {
        r = GetComponent<CameraRecomposer>();
        recomposer_ = r;
    }
    return r && r->enabled() ? r : nullptr;
}

void VirtualCamera::Prioritize() {
    sequence_ = detail::NextVcamSequence();
}

const CameraState& VirtualCamera::UpdateCameraState() {
    Transform& self = transform();
    Vector3 position = self.position();
    Quaternion rotation = self.rotation();

    switch (body_) {
        case VcamBody::None:
            break;
        case VcamBody::Transposer:
            if (const Transform* f = follow_.get()) {
                const Vector3 offset = transposer_.bindingMode == TransposerBinding::LockToTarget
                                           ? f->rotation() * transposer_.followOffset
                                           : transposer_.followOffset;
                position = f->position() + offset;
            }
            break;
        case VcamBody::TrackedDolly:
            if (const DollyPath* path = trackedDolly_.path.get(); path && path->waypointCount() > 0) {
                TrackedDolly& d = trackedDolly_;
                // Keep the stored position inside the path, in its own units.
                const float p = path->StandardizePosition(d.pathPosition, d.positionUnits);
                const float max = path->maxPosition();
                // p is evaluated in path units below, so a Normalized position is divided by max
                // before it is stored: p 1.5 with max 3 is kept as 0.5. A max of 0 stores 0
                // instead of dividing by zero.
                d.pathPosition =
                    d.positionUnits == PathPositionUnits::Normalized ? (max > 0.0f ? p / max : 0.0f) : p;
                Vector3 onPath;
                Quaternion frame;
                path->EvaluatePosition(p, PathPositionUnits::PathUnits, onPath);
                path->EvaluateOrientation(p, PathPositionUnits::PathUnits, frame);
                position = onPath + frame * d.pathOffset;
                if (d.cameraUp == DollyCameraUp::Path) {
                    rotation = frame;
                } else if (d.cameraUp == DollyCameraUp::PathNoRoll) {
                    // Only the frame's forward direction is used, with the path object's up, so
                    // the view follows the track but drops the roll.
                    rotation = math::LookRotation(frame * Vector3(0, 0, 1), path->transform().up());
                }
            }
            break;
    }

    switch (aim_) {
        case VcamAim::None:
            break;
        case VcamAim::LookAt:
            if (const Transform* t = lookAt_.get()) {
                const Vector3 direction = t->position() + lookAtOffset_ - position;
                // A target within about 0.00001 units of the camera gives no usable direction, so
                // the earlier rotation is kept.
                if (math::SqrMagnitude(direction) > 1e-10f)
                    rotation = math::LookRotation(direction, Vector3(0, 1, 0));
            }
            break;
        case VcamAim::SameAsFollowTarget:
            if (const Transform* f = follow_.get()) rotation = f->rotation();
            break;
        case VcamAim::Pov:
            pov_.horizontal.Update();
            pov_.vertical.Update();
            // The vertical axis feeds the x angle and the horizontal axis the y angle. This
            // replaces any rotation the dolly chose.
            rotation = math::Euler(pov_.vertical.value, pov_.horizontal.value, 0.0f);
            break;
    }

    if (body_ != VcamBody::None || aim_ != VcamAim::None) self.SetPositionAndRotation(position, rotation);

    state_.position = position;
    // Multiplying on the right rolls the shot about its own viewing axis rather than the world's z
    // axis.
    state_.rotation =
        lens_.dutch != 0.0f ? rotation * math::AngleAxis(lens_.dutch, Vector3(0, 0, 1)) : rotation;
    state_.lens = lens_;
    if (const CameraRecomposer* r = recomposer()) r->Apply(state_);
    return state_;
}

void VirtualCamera::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("priority", priority_);
    ar.Field("follow", follow_);
    ar.Field("lookAt", lookAt_);
    ar.Field("lens", lens_);
    ar.Field("body", body_);
    ar.Field("transposer", transposer_);
    ar.Field("trackedDolly", trackedDolly_);
    ar.Field("aim", aim_);
    ar.Field("lookAtOffset", lookAtOffset_);
    ar.Field("pov", pov_);
}

void VirtualCamera::OnEnable() {
    auto& live = detail::LiveVirtualCameras();
    // The search keeps a camera from being listed twice if it is enabled while still registered.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    sequence_ = detail::NextVcamSequence();
}

void VirtualCamera::OnDisable() {
    auto& live = detail::LiveVirtualCameras();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace platform
