#pragma once
// VcamSystem: the camera brain. Install once per engine, after the animation system when cameras should
// follow constrained objects:
//   VcamSystem::Install(engine);
//
// After LateUpdate (OnAfterLateUpdate) every live virtual camera runs its pipeline, then the one with the
// highest priority (ties: the one enabled or prioritised most recently) drives the main camera
// (Camera::main()): its position, rotation, field of view, orthographic size and clip planes. A change of
// camera is a cut, unless defaultBlend is above 0: then the main camera eases (smoothstep, over that many
// seconds of scaled time) from the last shot it showed to the new camera's live shot; a change during a
// blend starts a new blend from where the camera is. Without a main camera the virtual cameras still run.
// Nothing is allocated per frame once the snapshot buffer has grown.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/vcam/CameraState.h"

namespace platform {

class Camera;
class VirtualCamera;

class VcamSystem final : public EngineSystem {
public:
    explicit VcamSystem(Engine& engine) : engine_(engine) {}
    // The engine's virtual-camera system, added on first call.
    static VcamSystem& Install(Engine& engine);

    void OnAfterLateUpdate() override;
    // Runs the cameras and drives the main camera now (OnAfterLateUpdate calls it).
    void UpdateCameras();

    // The highest-priority live virtual camera now (not counting one on the main camera's object), or null.
    static VirtualCamera* HighestPriority();
    // The camera chosen at the last update, or null.
    VirtualCamera* activeVirtualCamera() const;
    // The shot the main camera was given at the last update.
    const CameraState& outputState() const { return output_; }
    // Seconds of blend between cameras (0, the default, cuts).
    float defaultBlend() const { return defaultBlend_; }
    void defaultBlend(float seconds) { defaultBlend_ = seconds > 0.0f ? seconds : 0.0f; }
    bool isBlending() const { return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_; }

private:
    Engine& engine_;
    std::vector<ObjectHandle> scratch_;
    ObjectHandle active_;
    CameraState output_;
    bool hasOutput_ = false;
    float defaultBlend_ = 0.0f;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool warnedSameObject_ = false;
};

}  // namespace platform
