/*
 * Updates the live virtual cameras after LateUpdate and writes the winning shot to the main
 * camera. One update snapshots the cameras, runs each one, selects the winner, starts a blend if
 * the winner changed, and only then moves the main camera. The last output is kept between frames
 * because a new blend starts from it.
 */
#include "platform/vcam/VcamSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/internal/VcamRegistry.h"

namespace platform {

namespace {

// The highest priority wins; a tie goes to the later activation. Cameras on `excluded` do not count.
VirtualCamera* Select(const GameObject* excluded) {
    // With priorities 10, 20, 20 and activation sequences 3, 1, 2, the third camera wins: the
    // sequence counts only between equal priorities.
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : detail::LiveVirtualCameras()) {
        if (!v->isLive() || v->destroyRequested() || &v->gameObject() == excluded) continue;
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationSequence() > best->activationSequence()))
            best = v;
    }
    return best;
}

// Eases from one shot to another (smoothstep of t in [0, 1]).
CameraState Blend(const CameraState& a, const CameraState& b, float t) {
    // Clamping makes a last step that overshoots the duration land on b. The easing then turns
    // 0.25 into 0.15625 and leaves 0, 0.5 and 1 as they are.
    t = math::Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    CameraState r = b;
    r.position = a.position + (b.position - a.position) * t;
    r.rotation = math::Slerp(a.rotation, b.rotation, t);
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    r.lens.fieldOfView = mix(a.lens.fieldOfView, b.lens.fieldOfView);
    r.lens.orthographicSize = mix(a.lens.orthographicSize, b.lens.orthographicSize);
    r.lens.nearClipPlane = mix(a.lens.nearClipPlane, b.lens.nearClipPlane);
    r.lens.farClipPlane = mix(a.lens.farClipPlane, b.lens.farClipPlane);
    r.lens.dutch = mix(a.lens.dutch, b.lens.dutch);
    return r;
}

}  // namespace

VcamSystem& VcamSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<VcamSystem>()) return *existing;
    return engine.AddSystem<VcamSystem>(engine);
}

void VcamSystem::OnAfterLateUpdate() {
    UpdateCameras();
}

VirtualCamera* VcamSystem::HighestPriority() {
    const Camera* main = Camera::main();
    return Select(main ? &main->gameObject() : nullptr);
}

VirtualCamera* VcamSystem::activeVirtualCamera() const {
    return static_cast<VirtualCamera*>(Object::Resolve(active_));
}

void VcamSystem::UpdateCameras() {
    Camera* main = Camera::main();
    scratch_.clear();
    // Handles are copied first so that the loop does not walk the live list while cameras run.
    // Each is resolved and checked again at its turn, since an earlier update may have disabled or
    // destroyed it.
    for (VirtualCamera* v : detail::LiveVirtualCameras()) scratch_.push_back(v->handle());
    for (const ObjectHandle h : scratch_) {
        auto* v = static_cast<VirtualCamera*>(Object::Resolve(h));
        if (!v || !v->isLive() || v->destroyRequested()) continue;
        if (main && &v->gameObject() == &main->gameObject()) {
            if (!warnedSameObject_) {
                warnedSameObject_ = true;
                Log::Warning(
                    fmt::format("Virtual camera on '{}' sits on the main camera's object and is ignored",
                                v->gameObject().path()),
                    v);
            }
            continue;
        }
        engine_.SafeCall(*v, "VirtualCamera.UpdateCameraState", [&] { v->UpdateCameraState(); });
    }

    // Selection follows the updates, so a priority changed during them counts in this frame.
    VirtualCamera* best = Select(main ? &main->gameObject() : nullptr);
    const ObjectHandle chosen = best ? best->handle() : ObjectHandle{};
    const bool changed = !(chosen == active_);
    // The choice is stored even without a main camera, so a change made meanwhile starts no blend
    // when one appears.
    active_ = chosen;
    if (!best || !main) return;
    // hasOutput_ keeps the first shot from easing in from the default state. output_ must be
    // copied before it is overwritten below; during a blend it holds the mixed shot, so a new
    // blend continues from there.
    if (changed && hasOutput_ && defaultBlend_ > 0.0f) {
        blendFrom_ = output_;
        blendElapsed_ = 0.0f;
        blendDuration_ = defaultBlend_;
    }
    output_ = best->state();
    if (isBlending()) {
        // Time advances before mixing, so the first blended frame already moves: with a 2 second
        // blend and a 0.5 second frame, t starts at 0.25. isBlending guarantees a duration above
        // zero for the division.
        blendElapsed_ += engine_.time().deltaTime;
        output_ = Blend(blendFrom_, output_, blendElapsed_ / blendDuration_);
    }
    hasOutput_ = true;
    main->transform().SetPositionAndRotation(output_.position, output_.rotation);
    main->fieldOfView(output_.lens.fieldOfView);
    main->orthographicSize(output_.lens.orthographicSize);
    main->nearClipPlane(output_.lens.nearClipPlane);
    main->farClipPlane(output_.lens.farClipPlane);
}

}  // namespace platform
