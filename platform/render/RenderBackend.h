#pragma once
// RenderBackend: what the render system hands each camera's visible objects to. The null backend records
// them; a GL backend draws them. A backend only reads the model.
#include <cstddef>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"

namespace platform {

class Material;
class Mesh;
class Renderer;
class RenderTexture;

// One mesh drawn with one material.
struct DrawItem {
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    Material* material = nullptr;  // null when the renderer has no material in this slot
    int materialIndex = 0;
    Matrix4x4 localToWorld{1.0f};
    bool invertCulling = false;
};

// The state of one camera's pass, taken when its draws were handed over.
struct CameraPass {
    Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the screen
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    Matrix4x4 worldToCamera{1.0f};
    Matrix4x4 projection{1.0f};
    bool invertCulling = false;
    int nesting = 0;  // 0 for the frame's cameras, 1 for a camera rendered from inside another's pass
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame() {}
    // `items` is valid only during the call.
    virtual void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) = 0;
    virtual void EndFrame() {}
};

}  // namespace platform
