#pragma once
// VirtualCamera: a camera rig that computes a shot; the VcamSystem lets the highest-priority live one
// drive the main camera.
//
// Each frame (after LateUpdate) every live virtual camera runs its pipeline:
//  1. start from its own object's position and rotation;
//  2. body: None leaves the position; Transposer puts it at the follow target plus `followOffset` (in world
//     axes, or in the target's axes with LockToTarget); TrackedDolly puts it on `path` at `pathPosition`
//     plus `pathOffset` in the path's frame (x right, y up, z along the path). The stored position is
//     clamped, or wrapped on a looped path. Without a path, a path without waypoints, or a follow target
//     that is missing, the body does nothing;
//  3. aim: None keeps the rotation (the camera object's, or the path's with cameraUp Path / PathNoRoll);
//     LookAt turns towards the look-at target plus `lookAtOffset`; SameAsFollowTarget takes the follow
//     target's rotation; Pov takes pan and tilt from two input axes read through VcamInput::GetInputAxis;
//  4. the camera object is moved to that pose (so objects attached to it ride along);
//  5. the lens's dutch rolls the shot, then a CameraRecomposer on the same object, when enabled, is
//     applied last. Neither is written back to the object, so they never accumulate.
// A virtual camera must not sit on the main camera's own object (the system ignores it, with a warning).
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/DollyPath.h"

namespace platform {

class CameraRecomposer;
class Transform;

enum class VcamBody : std::int32_t { None = 0, Transposer = 1, TrackedDolly = 2 };
std::span<const EnumEntry> EnumEntries(VcamBody*);
enum class VcamAim : std::int32_t { None = 0, LookAt = 1, SameAsFollowTarget = 2, Pov = 3 };
std::span<const EnumEntry> EnumEntries(VcamAim*);
enum class TransposerBinding : std::int32_t { WorldSpace = 0, LockToTarget = 1 };
std::span<const EnumEntry> EnumEntries(TransposerBinding*);
enum class DollyCameraUp : std::int32_t { Default = 0, Path = 1, PathNoRoll = 2 };
std::span<const EnumEntry> EnumEntries(DollyCameraUp*);

struct Transposer {
    Vector3 followOffset{0, 0, -10};
    TransposerBinding bindingMode = TransposerBinding::WorldSpace;
    void Serialize(Archive& ar);
};

struct TrackedDolly {
    Ref<DollyPath> path;
    float pathPosition = 0.0f;
    PathPositionUnits positionUnits = PathPositionUnits::PathUnits;
    Vector3 pathOffset{0, 0, 0};
    DollyCameraUp cameraUp = DollyCameraUp::Default;
    void Serialize(Archive& ar);
};

// An input axis read by name each frame: value += axis x gain (x -1 when inverted), then wrapped into
// [minValue, maxValue) or clamped to it. Per frame and not scaled by time, like touch-drag deltas.
struct InputAxis {
    std::string name;
    float gain = 1.0f;
    float value = 0.0f;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    bool wrap = true;
    bool invert = false;
    void Update();
    void Serialize(Archive& ar);
};

struct PovAim {
    InputAxis horizontal{"Mouse X", 1.0f, 0.0f, -180.0f, 180.0f, true, false};
    InputAxis vertical{"Mouse Y", 1.0f, 0.0f, -70.0f, 70.0f, false, true};
    void Serialize(Archive& ar);
};

class VirtualCamera : public Behaviour {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void priority(int value) { priority_ = value; }
    Transform* follow() const;
    void follow(Transform* target);
    Transform* lookAt() const;
    void lookAt(Transform* target);

    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }
    VcamBody body() const { return body_; }
    void body(VcamBody value) { body_ = value; }
    VcamAim aim() const { return aim_; }
    void aim(VcamAim value) { aim_ = value; }
    Transposer& transposer() { return transposer_; }
    TrackedDolly& trackedDolly() { return trackedDolly_; }
    const TrackedDolly& trackedDolly() const { return trackedDolly_; }
    // The path-tracking body, or null when the body is not TrackedDolly.
    TrackedDolly* GetTrackedDolly() { return body_ == VcamBody::TrackedDolly ? &trackedDolly_ : nullptr; }
    const Vector3& lookAtOffset() const { return lookAtOffset_; }
    void lookAtOffset(const Vector3& v) { lookAtOffset_ = v; }
    PovAim& pov() { return pov_; }

    // The enabled recomposer on this object, or null.
    CameraRecomposer* recomposer() const;

    // Runs the pipeline now and returns the shot.
    const CameraState& UpdateCameraState();
    const CameraState& state() const { return state_; }

    // Live: enabled on an active object.
    bool isLive() const { return isActiveAndEnabled(); }
    // Makes this camera win over others of the same priority (as if it was enabled last).
    void Prioritize();
    std::uint64_t activationSequence() const { return sequence_; }

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    LensSettings lens_;
    VcamBody body_ = VcamBody::None;
    Transposer transposer_;
    TrackedDolly trackedDolly_;
    VcamAim aim_ = VcamAim::None;
    Vector3 lookAtOffset_{0, 0, 0};
    PovAim pov_;

    CameraState state_;
    std::uint64_t sequence_ = 0;
    mutable Ref<CameraRecomposer> recomposer_;
};

}  // namespace platform
