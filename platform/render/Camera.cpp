/*
 * Keeps the process-wide list of enabled cameras and turns a camera's stored fields into matrices,
 * pixel rectangles and point conversions. Setters store what they are given; limits are applied
 * when an aspect, pixel rect or projection is built, and these are computed afresh on each call.
 * World points go through the view matrix, the projection and the perspective divide to viewport
 * space, then through the pixel rect to screen space; the way back uses the inverse matrices.
 * Enabling, disabling, a depth change or a read marks the registry as changed, which makes the
 * sorted list and the cached main camera refresh on next use.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

constexpr float kMinAspect = 1e-4f;
constexpr float kMaxAspect = 1e4f;
constexpr float kMinFov = 1e-3f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 1e-4f;
// The projection divides by far minus near, so this gap keeps that divisor away from zero.
constexpr float kMinClipDepth = 1e-3f;
constexpr float kMinOrthoSize = 1e-5f;
constexpr float kMinW = 1e-6f;

// Enabled cameras in enable order, the same sorted by depth, and the caches that hang on them.
struct CameraRegistry {
    // Raw pointers that own nothing: a camera has to take itself out before its memory goes.
    std::vector<Camera*> enabled;
    std::vector<Camera*> sorted;
    bool sortedDirty = true;
    // Goes up with each change to the list or its order; mainCache counts only while
    // mainGeneration equals it.
    std::uint64_t generation = 1;
    Camera* mainCache = nullptr;
    std::uint64_t mainGeneration = 0;
    Camera* current = nullptr;
};

// Built on first use, with the reset hook registered once beside it. The lambda can name r without
// a capture because r has static storage.
CameraRegistry& Registry() {
    static CameraRegistry r;
    static const bool registered = [] {
        // Cameras leave the lists as they are disabled; a new engine only forgets the rendering camera.
        ProcessState::RegisterReset(&r, [] {
            r.current = nullptr;
            r.mainCache = nullptr;
            ++r.generation;
        });
        return true;
    }();
    (void)registered;
    return r;
}

// Only marks the list: the sort waits for the next allCameras(), so several changes in a row cost
// one sort.
void Changed(CameraRegistry& r) {
    r.sortedDirty = true;
    ++r.generation;
}

float Unit(float v) {
    return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}  // NaN gives 0
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

// The pointer argument only picks the overload by its type and is not read. The numbers must match
// the enumerators.
std::span<const EnumEntry> EnumEntries(CameraClearFlags*) {
    static constexpr EnumEntry e[] = {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}};
    return e;
}

// The registry's pointers to this camera must be cleared before it is gone. Unregister returns at
// once if OnDisable has already run.
Camera::~Camera() {
    Unregister();
    CameraRegistry& r = Registry();
    if (r.current == this) r.current = nullptr;
    if (r.mainCache == this) r.mainCache = nullptr;
}

// ---- registry ----

Camera* Camera::main() {
    CameraRegistry& r = Registry();
    // Retagging does not raise the generation, so the cached camera's tag is checked on every
    // call. A null result is not remembered: with no tagged camera, each call walks the list
    // again.
    if (r.mainCache && r.mainGeneration == r.generation && r.mainCache->CompareTag("MainCamera"))
        return r.mainCache;
    r.mainCache = nullptr;
    for (Camera* c : allCameras()) {
        if (c->CompareTag("MainCamera")) {
            r.mainCache = c;
            break;
        }
    }
    r.mainGeneration = r.generation;
    return r.mainCache;
}

Camera* Camera::current() {
    return Registry().current;
}

// Hands back the previous camera so that a caller rendering one camera inside another can restore
// it afterwards.
Camera* Camera::SetCurrent(Camera* camera) {
    CameraRegistry& r = Registry();
    Camera* previous = r.current;
    r.current = camera;
    return previous;
}

// The span looks into the registry's own sorted vector, so do not keep it across an enable, a
// disable or a depth change.
std::span<Camera* const> Camera::allCameras() {
    CameraRegistry& r = Registry();
    if (r.sortedDirty) {
        r.sorted.assign(r.enabled.begin(), r.enabled.end());
        // Insertion sort: stable, allocation-free, and there are only a few cameras.
        for (std::size_t i = 1; i < r.sorted.size(); ++i) {
            Camera* c = r.sorted[i];
            std::size_t j = i;
            // The strict comparison leaves equal depths in place: cameras A, B, C enabled with
            // depths 1, 0, 1 come out as B, A, C.
            while (j > 0 && r.sorted[j - 1]->depth_ > c->depth_) {
                r.sorted[j] = r.sorted[j - 1];
                --j;
            }
            r.sorted[j] = c;
        }
        r.sortedDirty = false;
    }
    return {r.sorted.data(), r.sorted.size()};
}

void Camera::OnEnable() {
    // Keeps a second call from listing the camera twice; Unregister erases only one entry.
    if (registered_) return;
    CameraRegistry& r = Registry();
    r.enabled.push_back(this);
    registered_ = true;
    Changed(r);
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) return;
    CameraRegistry& r = Registry();
    auto it = std::find(r.enabled.begin(), r.enabled.end(), this);
    // Erasing, rather than swapping with the last entry, preserves the enable order that breaks
    // ties in depth.
    if (it != r.enabled.end()) r.enabled.erase(it);
    registered_ = false;
    Changed(r);
}

void Camera::depth(float v) {
    depth_ = v;
    // A camera that is not listed needs no mark, since OnEnable makes one when it joins.
    if (registered_) Changed(Registry());
}

// ---- aspect and pixels ----

int Camera::targetWidth() const {
    const RenderTexture* t = targetTexture_.get();
    return t ? t->width() : Screen::width();
}

int Camera::targetHeight() const {
    const RenderTexture* t = targetTexture_.get();
    return t ? t->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = float(std::max(1, targetWidth()));
    const float h = float(std::max(1, targetHeight()));
    const float x0 = Unit(rect_.x), y0 = Unit(rect_.y);
    // Clips edges rather than sizes: x = -0.25 with width 0.5 becomes 0 to 0.25, which is 200
    // pixels on a target 800 wide. A negative width collapses to zero here and is raised to one
    // pixel below, so later divisions by the size never meet zero.
    const float x1 = std::max(x0, Unit(rect_.x + rect_.width));
    const float y1 = std::max(y0, Unit(rect_.y + rect_.height));
    return {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
}

int Camera::pixelWidth() const {
    return std::max(1, int(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, int(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    return ClampedAspect();
}

void Camera::aspect(float value) {
    fixedAspect_ = value;
    // A non-finite value therefore acts like ResetAspect. A finite one is kept raw and limited on
    // reading, so 0 reads back as 1e-4.
    hasFixedAspect_ = std::isfinite(value);
}

void Camera::ResetAspect() {
    hasFixedAspect_ = false;
}

float Camera::ClampedAspect() const {
    float a;
    if (hasFixedAspect_) {
        a = fixedAspect_;
    } else {
        const Rect p = pixelRect();
        a = p.width / p.height;
    }
    return std::clamp(a, kMinAspect, kMaxAspect);
}

// ---- matrices ----

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customWorldToCamera_) return worldToCamera_;
    const Transform& t = transform();
    // Undoing a rotation followed by a translation takes the opposite order: the translation by
    // -position applies first, then the conjugate, which inverts a unit quaternion. For an
    // unrotated camera at (0, 0, -10), the world origin becomes (0, 0, 10) and, after the flip
    // below, (0, 0, -10).
    Matrix4x4 m = glm::mat4_cast(glm::conjugate(t.rotation()));
    m = m * glm::translate(Matrix4x4(1.0f), -t.position());
    // Flip Z: the camera looks along +Z in the world and along -Z in view space.
    for (int c = 0; c < 4; ++c) m[c][2] = -m[c][2];
    return m;
}

void Camera::worldToCameraMatrix(const Matrix4x4& m) {
    worldToCamera_ = m;
    customWorldToCamera_ = true;
}

void Camera::ResetWorldToCameraMatrix() {
    customWorldToCamera_ = false;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Inverts whichever view matrix is in force, so a custom one is honoured here too.
    return glm::inverse(worldToCameraMatrix());
}

Matrix4x4 Camera::projectionMatrix() const {
    return customProjection_ ? projection_ : NonCustomProjectionMatrix();
}

void Camera::projectionMatrix(const Matrix4x4& m) {
    projection_ = m;
    customProjection_ = true;
}

void Camera::ResetProjectionMatrix() {
    customProjection_ = false;
}

Matrix4x4 Camera::NonCustomProjectionMatrix() const {
    const float aspect = ClampedAspect();
    float n = Finite(nearClipPlane_, 0.3f);
    float f = Finite(farClipPlane_, 1000.0f);
    if (orthographic_) {
        float size = Finite(orthographicSize_, 5.0f);
        // The sign survives the limit because a negative size is allowed and turns the image round
        // on both axes.
        if (std::fabs(size) < kMinOrthoSize) size = size < 0 ? -kMinOrthoSize : kMinOrthoSize;
        // Also catches a far plane that lies nearer than the near plane: near 10 and far 5 give a
        // far plane of 10.001.
        if (!(f - n >= kMinClipDepth)) f = n + kMinClipDepth;
        return glm::orthoRH_NO(-size * aspect, size * aspect, -size, size, n, f);
    }
    // Comes after the orthographic branch, where a near plane at zero or behind the camera is
    // valid. It must also come before the far check, which measures from the final near plane.
    n = std::max(n, kMinNear);
    if (!(f - n >= kMinClipDepth)) f = n + kMinClipDepth;
    const float fov = std::clamp(Finite(fieldOfView_, 60.0f), kMinFov, kMaxFov);
    return glm::perspectiveRH_NO(fov * kDeg2Rad, aspect, n, f);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    // Lengyel's oblique near plane: replace the third row so that clip z = -w exactly on the plane.
    Matrix4x4 p = projectionMatrix();
    // The view-space position of the frustum's far corner furthest along the plane's normal. Its
    // clip w is 1, which is why the scale below needs no extra factor.
    const Vector4 q = glm::inverse(p) * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f);
    const float dot = glm::dot(clipPlane, q);
    // A plane through that corner, or non-finite input, gives no usable scale, so the projection
    // is returned unchanged.
    if (!std::isfinite(dot) || std::fabs(dot) < 1e-12f) return p;
    const Vector4 c = clipPlane * (2.0f / dot);
    // With this row, a point on the plane has z = -w. At the corner q the scaled plane gives 2 and
    // w is 1, so z = 1 and the far plane passes through that corner.
    for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
    return p;
}

// ---- conversions ----

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (std::fabs(w) < kMinW) w = w < 0 ? -kMinW : kMinW;
    // Depth comes from view space, not from clip z, so ViewportToWorldPoint can take it back as a
    // distance. Clip x of -w, 0 and w map to 0, 0.5 and 1.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

namespace {

// The view-space points where the line through a viewport point meets the near and far planes.
void UnprojectLine(const Matrix4x4& inverseProjection, float vx, float vy, Vector3& nearPoint,
                   Vector3& farPoint) {
    const float x = vx * 2.0f - 1.0f, y = vy * 2.0f - 1.0f;
    Vector4 a = inverseProjection * Vector4(x, y, -1.0f, 1.0f);
    Vector4 b = inverseProjection * Vector4(x, y, 1.0f, 1.0f);
    if (std::fabs(a.w) < kMinW) a.w = a.w < 0 ? -kMinW : kMinW;
    // A custom projection with its far plane at infinity gives a w of about 0 here; the limit
    // turns that into a very distant point instead of a division by zero.
    if (std::fabs(b.w) < kMinW) b.w = b.w < 0 ? -kMinW : kMinW;
    nearPoint = Vector3(a) / a.w;
    farPoint = Vector3(b) / b.w;
}

}  // namespace

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector3 a, b;
    UnprojectLine(glm::inverse(projectionMatrix()), viewport.x, viewport.y, a, b);
    // The point of the line whose distance along the view (-z) is viewport.z.
    const float dz = b.z - a.z;
    // With a.z = -1, b.z = -11 and viewport.z = 6, t is (-6 + 1) / -10 = 0.5, giving a view z of
    // -6. Since t is not held to 0..1, depths outside the near and far planes work too.
    const float t = std::fabs(dz) > 1e-12f ? (-viewport.z - a.z) / dz : 0.0f;
    const Vector3 view = a + (b - a) * t;
    return Vector3(cameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect p = pixelRect();
    // For a viewport starting at x = 400 and 800 wide, screen x = 600 gives 0.25.
    return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 a, b;
    UnprojectLine(glm::inverse(projectionMatrix()), viewport.x, viewport.y, a, b);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    // Both ends are transformed as points, so an orthographic camera yields parallel rays and a
    // perspective one yields rays that fan out.
    const Vector3 origin(toWorld * Vector4(a, 1.0f));
    const Vector3 end(toWorld * Vector4(b, 1.0f));
    Vector3 direction = math::Normalized(end - origin);
    // The fallback uses the transform's forward even when a custom view matrix is set.
    if (direction == Vector3(0)) direction = transform().forward();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    if (Engine* engine = Engine::Current())
        if (auto* system = engine->GetSystem<RenderSystem>()) system->RenderCamera(*this);
}

void Camera::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("fieldOfView", fieldOfView_);
    ar.Field("nearClipPlane", nearClipPlane_);
    ar.Field("farClipPlane", farClipPlane_);
    ar.Field("orthographic", orthographic_);
    ar.Field("orthographicSize", orthographicSize_);
    ar.Field("clearFlags", clearFlags_);
    ar.Field("backgroundColor", backgroundColor_);
    ar.Field("cullingMask", cullingMask_);
    ar.Field("depth", depth_);
    ar.Field("targetTexture", targetTexture_);
    ar.Field("rect", rect_);
    // Reading fills depth_ directly and bypasses its setter, so the order has to be marked stale
    // here. Custom matrices and a fixed aspect are not part of the stored fields.
    if (ar.isReading() && registered_) Changed(Registry());
}

}  // namespace platform
