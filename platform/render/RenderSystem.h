#pragma once
// RenderSystem: the frame's rendering step (the engine's OnRender).
//
// Each frame it renders every enabled camera on an active object in depth order. Rendering one camera:
//  1. it becomes Camera::current();
//  2. renderers are culled: enabled, with a mesh, on a layer in the camera's culling mask, and with
//     bounds inside the camera's frustum (its custom matrices included, so an oblique near plane culls);
//  3. OnWillRenderObject runs on the enabled behaviours of the object of each visible renderer (once per
//     visible renderer), each call contained like every engine callback;
//  4. the visible renderers still enabled after those calls are handed to the backend as draws, with the
//     global culling inversion as it stands then;
//  5. the previous current camera is restored.
// After the frame's cameras, renderers whose visibility changed tell their object's VisibilityListeners.
// Camera::Render() runs the same steps for one camera at once, also from inside step 3 of another camera
// (the mirror renders its reflection so); each nesting level has its own buffers. Nesting deeper than
// kMaxNesting levels is refused with one warning per system.
//
// Without a backend set, a NullRenderBackend owned by the system records the draws. The frame allocates
// nothing once its buffers have grown.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;
class Renderer;

class RenderSystem final : public EngineSystem {
public:
    static constexpr int kMaxNesting = 4;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // The engine's render system, added on first call.
    static RenderSystem& Install(Engine& engine);

    // The backend draws go to; null restores the built-in null backend.
    void SetBackend(RenderBackend* backend);
    RenderBackend& backend() { return *backend_; }
    NullRenderBackend& nullBackend() { return nullBackend_; }

    void OnRender() override;
    // Renders one camera now (see above).
    void RenderCamera(Camera& camera);
    int nesting() const { return nesting_; }

private:
    struct Visible {
        Renderer* renderer;
        ObjectHandle handle;
    };
    struct Level {
        std::vector<Visible> visible;
        std::vector<DrawItem> draws;
    };

    void Cull(const Camera& camera, std::vector<Visible>& out);
    void CallWillRender(Level& level);
    void BuildDraws(Camera& camera, Level& level) const;
    void UpdateVisibility();

    Engine& engine_;
    NullRenderBackend nullBackend_;
    RenderBackend* backend_;
    std::vector<Level> levels_;
    std::vector<Camera*> cameras_;
    std::vector<ObjectHandle> cameraHandles_;
    std::vector<Visible> visibilityChanges_;
    std::uint64_t frame_ = 1;
    int nesting_ = 0;
    bool warnedNesting_ = false;
};

}  // namespace platform
