#pragma once
// Camera: a view of the scene rendered into the screen or a render texture.
//
// Spaces and conventions
// - World: Y up, +Z forward, +X right. A camera looks along its transform's +Z with +Y up.
// - Camera (view) space is OpenGL's: the camera looks down -Z, +X right, +Y up. worldToCameraMatrix is
//   therefore the inverse of the camera's position and rotation (scale ignored) followed by a flip of Z;
//   a point d in front of the camera has view z = -d.
// - Projection follows GL clip conventions: normalised device coordinates in [-1, 1] on all axes, the near
//   plane at z = -1. fieldOfView is vertical, in degrees. Orthographic cameras show orthographicSize
//   world units from the centre to the top edge.
// - Viewport points: x, y from (0, 0) at the bottom-left to (1, 1) at the top-right of the camera's
//   viewport rect; z is the distance along the view direction (negative behind the camera).
// - Screen points: pixels from the bottom-left of the target (the target texture if set, else the
//   Screen), honouring the normalised viewport `rect`; z passes through as the distance along the view.
//   pixelWidth/pixelHeight are the viewport's size in pixels (the whole target for the default rect).
//
// Custom matrices: setting worldToCameraMatrix or projectionMatrix keeps that matrix until the matching
// Reset call (the mirror does this on its reflection camera); all conversions and culling use them.
// Setting aspect fixes it until ResetAspect; by default it follows the viewport's pixel size.
//
// Bad input never gives NaN or a crash; the matrices clamp (the stored fields keep what was set):
// aspect to [1e-4, 1e4] (a non-finite one reads as the viewport's); fieldOfView to [1e-3, 179];
// a perspective near plane to >= 1e-4; a far plane to at least 1e-3 beyond the near plane; an
// orthographicSize to a magnitude >= 1e-5; the viewport rect to [0, 1] with at least 1 x 1 pixels.
// A non-finite field of view, clip plane or orthographic size reads as its default (60, 0.3, 1000, 5).
// Points exactly on the camera plane of a perspective camera project as if 1e-6 in front of it.
// A custom matrix is used as given. Non-finite world points give non-finite results: callers that
// feed the UI check their input (a lost target's position, say).
//
// The registry of cameras is process-wide (one engine renders at a time): allCameras() lists the enabled
// cameras on active objects in depth order (ties keep the order they were enabled in). main() is the
// first of them on an object tagged "MainCamera"; it is cached, and the cache is dropped whenever a camera
// is enabled, disabled or changes depth, or the cached one is no longer tagged "MainCamera".
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace platform {

enum class CameraClearFlags : std::int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
std::span<const EnumEntry> EnumEntries(CameraClearFlags*);

class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    // The enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    // The camera being rendered now, or null outside rendering.
    static Camera* current();
    // Enabled cameras on active objects, in depth order.
    static std::span<Camera* const> allCameras();
    static int allCamerasCount() { return int(allCameras().size()); }

    // ---- authored fields ----
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void nearClipPlane(float v) { nearClipPlane_ = v; }
    float farClipPlane() const { return farClipPlane_; }
    void farClipPlane(float v) { farClipPlane_ = v; }
    bool orthographic() const { return orthographic_; }
    void orthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float v) { orthographicSize_ = v; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void clearFlags(CameraClearFlags v) { clearFlags_ = v; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void backgroundColor(const Color& c) { backgroundColor_ = c; }
    std::int32_t cullingMask() const { return cullingMask_; }
    void cullingMask(std::int32_t mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }
    void depth(float v);
    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void targetTexture(RenderTexture* t) { targetTexture_ = t; }
    // The normalised viewport rect on the target.
    const Rect& rect() const { return rect_; }
    void rect(const Rect& r) { rect_ = r; }

    // ---- aspect and pixels ----
    // Width over height: the fixed value if set, else the viewport's pixel aspect.
    float aspect() const;
    void aspect(float value);
    void ResetAspect();
    // The viewport on the target in pixels (x, y from the target's bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Size of the whole target: the target texture's or the Screen's.
    int targetWidth() const;
    int targetHeight() const;

    // ---- matrices ----
    Matrix4x4 worldToCameraMatrix() const;
    void worldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix();
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void projectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix();
    bool hasCustomProjection() const { return customProjection_; }
    bool hasCustomWorldToCamera() const { return customWorldToCamera_; }
    // The projection matrix built from the fields, ignoring a custom one.
    Matrix4x4 NonCustomProjectionMatrix() const;
    // The current projection with its near plane replaced by `clipPlane`, a plane (n.x, n.y, n.z, d) in
    // camera (view) space whose positive side is kept. Depth precision is preserved (oblique frustum).
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    // ---- conversions ----
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // A ray from the near plane through the point (z ignored), direction normalised.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Renders this camera now through the engine's render system (whether or not it is enabled); does
    // nothing without one. Safe to call from OnWillRenderObject while another camera renders; nesting
    // deeper than a few levels is refused.
    void Render();

    void Serialize(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: set by the render system around each camera it renders.
    static Camera* SetCurrent(Camera* camera);

private:
    float ClampedAspect() const;
    void Unregister();

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    std::int32_t cullingMask_ = -1;
    float depth_ = 0.0f;
    Ref<RenderTexture> targetTexture_;
    Rect rect_{0, 0, 1, 1};

    float fixedAspect_ = 0.0f;
    bool hasFixedAspect_ = false;
    bool customProjection_ = false;
    bool customWorldToCamera_ = false;
    Matrix4x4 projection_{1.0f};
    Matrix4x4 worldToCamera_{1.0f};
    bool registered_ = false;
};

}  // namespace platform
