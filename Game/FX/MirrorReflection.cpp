/*
 * Renders a planar reflection just before a camera draws the object. OnWillRenderObject gets a
 * reflection camera for the current camera, copies its settings, gives it a mirrored view and a
 * clipped projection, renders into the texture and hands that to the materials. s_InsideRendering
 * is shared by all mirrors and blocks nested renders, while renderingReflection_ belongs to one
 * mirror and decides how its cameras are destroyed. ReflectionScope resets both flags when the
 * render ends.
 */
#include "Game/FX/MirrorReflection.h"

#include <string>

#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HideFlags.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Transform.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skybox.h"

namespace Game::FX {

using platform::Camera;
using platform::Matrix4x4;
using platform::Vector3;
using platform::Vector4;

bool MirrorReflection::s_InsideRendering = false;

namespace {

constexpr std::int32_t kNeverReflectedLayerBit = 1 << 4;

// Clears the re-entry flag, switches the culling inversion off and puts the reflection camera back
// however the reflection render ends.
struct ReflectionScope {
    bool& rendering;
    platform::Ref<Camera> reflectionCamera;
    Vector3 restorePosition{0, 0, 0};
    // Set once culling has been inverted; until then the destructor resets only the two flags.
    bool restore = false;
    ~ReflectionScope() {
        if (restore) {
            if (Camera* cam = reflectionCamera.get()) cam->transform().position(restorePosition);
            platform::GL::invertCulling(false);
        }
        rendering = false;
        MirrorReflection::s_InsideRendering = false;
    }
};

}  // namespace

MirrorReflection::MirrorReflection() {
    // The flag is static and outlives the mirrors, so a process state reset has to clear it.
    platform::ProcessState::RegisterReset(&s_InsideRendering, [] { s_InsideRendering = false; });
}

void MirrorReflection::OnWillRenderObject() {
    auto* rend = gameObject().GetComponent<platform::Renderer>();
    if (!enabled() || !rend || !rend->sharedMaterial() || !rend->enabled()) return;
    Camera* cam = Camera::current();
    if (!cam) return;
    platform::RenderTexture* texture = m_ReflectionTexture.get();
    if (!texture) return;  // no picture to render into: the reflection would land on the screen

    if (s_InsideRendering) return;
    s_InsideRendering = true;
    renderingReflection_ = true;
    // Built only after the nesting check, so a mirror that returns there does not clear the flag
    // the outer render still holds.
    ReflectionScope scope{renderingReflection_, {}};

    Camera* reflectionCamera = CreateMirrorObjects(*cam);
    if (!reflectionCamera) return;
    scope.reflectionCamera = reflectionCamera;

    const Vector3 pos = transform().position();
    const Vector3 normal = transform().up();

    UpdateCameraModes(*cam, reflectionCamera);

    // The plane is dot(normal, p) + d = 0. For an up normal, height 2 and offset 0.07, d is -2.07,
    // so the scene is mirrored about height 2.07.
    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    const Vector4 reflectionPlane(normal.x, normal.y, normal.z, d);
    const Matrix4x4 reflection = CalculateReflectionMatrix(reflectionPlane);

    const Vector3 oldPos = cam->transform().position();
    const Vector3 newPos = Vector3(reflection * Vector4(oldPos, 1.0f));
    // Must be set before CameraSpacePlane below, which reads this matrix to bring the plane into
    // the reflection camera's space.
    reflectionCamera->worldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

    const Vector4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
    reflectionCamera->projectionMatrix(cam->CalculateObliqueMatrix(clipPlane));

    reflectionCamera->cullingMask(m_ReflectLayers.value & ~kNeverReflectedLayerBit);
    reflectionCamera->targetTexture(texture);

    platform::GL::invertCulling(true);
    scope.restorePosition = oldPos;
    scope.restore = true;
    platform::Transform& reflectionTransform = reflectionCamera->transform();
    reflectionTransform.position(newPos);
    const Vector3 euler = cam->transform().eulerAngles();
    reflectionTransform.eulerAngles(Vector3(0.0f, euler.y, euler.z));
    reflectionCamera->Render();
    // Looked up again because the render may have destroyed the camera. Clearing restore
    // afterwards keeps the destructor from repeating these two steps.
    if (Camera* still = scope.reflectionCamera.get()) still->transform().position(oldPos);
    platform::GL::invertCulling(false);
    scope.restore = false;

    // These are shared materials, so other renderers using one of them get the same texture.
    for (const platform::Ref<platform::Material>& ref : rend->sharedMaterials()) {
        platform::Material* mat = ref.get();
        if (mat && mat->HasProperty("_ReflectionTex")) mat->SetTexture("_ReflectionTex", texture);
    }
}

void MirrorReflection::OnDisable() {
    for (ReflectionCameraEntry& entry : m_ReflectionCameras) DropReflectionCamera(entry);
    m_ReflectionCameras.clear();
}

void MirrorReflection::DropReflectionCamera(ReflectionCameraEntry& entry) {
    Camera* reflectionCamera = entry.reflectionCamera.get();
    if (!reflectionCamera) return;
    platform::GameObject& object = reflectionCamera->gameObject();
    if (renderingReflection_)
        platform::Destroy(object);
    else
        platform::DestroyImmediate(object);
}

// Compares cameras by identity. The result is also null when the row remains but its reflection
// camera was destroyed.
Camera* MirrorReflection::FindReflectionCamera(const Camera& camera) const {
    for (const ReflectionCameraEntry& entry : m_ReflectionCameras)
        if (entry.camera.get() == &camera) return entry.reflectionCamera.get();
    return nullptr;
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
    ReflectionCameraEntry* found = nullptr;
    // A row can outlive its reflection camera; it is then refilled below instead of getting a
    // duplicate.
    for (ReflectionCameraEntry& entry : m_ReflectionCameras)
        if (entry.camera.get() == &currentCamera) found = &entry;
    if (found)
        if (Camera* existing = found->reflectionCamera.get()) return existing;

    // A new reflection camera: first let go of those whose rendering camera is gone.
    std::erase_if(m_ReflectionCameras, [&](ReflectionCameraEntry& entry) {
        if (&entry == found || entry.camera.get()) return false;
        DropReflectionCamera(entry);
        return true;
    });

    std::string name = "Mirror Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                       std::to_string(currentCamera.GetInstanceID());
    platform::GameObject& go = platform::Engine::Get().CreateGameObject(std::move(name), &transform());
    go.hideFlags(platform::HideFlags::HideAndDontSave);
    Camera& reflectionCamera = go.AddComponent<Camera>();
    go.AddComponent<platform::Skybox>();
    reflectionCamera.enabled(false);
    go.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    go.AddComponent<platform::FlareLayer>();

    // Searches again instead of using found, because the erase above may have shifted the rows and
    // left that pointer on another one.
    bool stored = false;
    for (ReflectionCameraEntry& entry : m_ReflectionCameras)
        if (entry.camera.get() == &currentCamera) {
            entry.reflectionCamera = &reflectionCamera;
            stored = true;
        }
    if (!stored) m_ReflectionCameras.push_back({&currentCamera, &reflectionCamera});
    return &reflectionCamera;
}

// Runs before each reflection render, so later changes to the source camera's settings carry over.
void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest) return;
    dest->clearFlags(src.clearFlags());
    dest->backgroundColor(src.backgroundColor());
    if (src.clearFlags() == platform::CameraClearFlags::Skybox) {
        auto* sky = src.gameObject().GetComponent<platform::Skybox>();
        auto* mysky = dest->gameObject().GetComponent<platform::Skybox>();
        if (mysky) {
            if (!sky || !sky->material()) {
                // Disabled so that a sky material copied for an earlier render is not drawn.
                mysky->enabled(false);
            } else {
                mysky->enabled(true);
                mysky->material(sky->material());
            }
        }
    }
    dest->farClipPlane(src.farClipPlane());
    dest->nearClipPlane(src.nearClipPlane());
    dest->orthographic(src.orthographic());
    dest->fieldOfView(src.fieldOfView());
    dest->aspect(src.aspect());
    dest->orthographicSize(src.orthographicSize());
}

// Returns the mirror plane in the space of cam as a unit normal and a distance. The point uses w =
// 1 so that translation applies, the normal w = 0 so that it does not. A sideSign of -1 flips the
// plane to face the other way. With a camera-space normal of (0, 0, 1) and the point at z = -5,
// the last component is 5.
Vector4 MirrorReflection::CameraSpacePlane(const Camera& cam, const Vector3& pos, const Vector3& normal,
                                           float sideSign) const {
    const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Matrix4x4 m = cam.worldToCameraMatrix();
    const Vector3 cpos = Vector3(m * Vector4(offsetPos, 1.0f));
    const Vector3 cnormal = platform::math::Normalized(Vector3(m * Vector4(normal, 0.0f))) * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -glm::dot(cpos, cnormal)};
}

// Maps a point x to x - 2 (dot(n, x) + d) n, with n the first three components of p and d the
// fourth. n must have length 1, or the result is no true reflection. For p = (0, 1, 0, -2),
// m[1][1] is -1 and m[3][1] is 4, so height 5 becomes -5 + 4 = -1: 3 above the plane turns into 3
// below.
Matrix4x4 MirrorReflection::CalculateReflectionMatrix(const Vector4& p) {
    // GLM is column-major: m[column][row].
    Matrix4x4 m(1.0f);
    m[0][0] = 1.0f - 2.0f * p[0] * p[0];
    m[1][0] = -2.0f * p[0] * p[1];
    m[2][0] = -2.0f * p[0] * p[2];
    m[3][0] = -2.0f * p[3] * p[0];

    m[0][1] = -2.0f * p[1] * p[0];
    m[1][1] = 1.0f - 2.0f * p[1] * p[1];
    m[2][1] = -2.0f * p[1] * p[2];
    m[3][1] = -2.0f * p[3] * p[1];

    m[0][2] = -2.0f * p[2] * p[0];
    m[1][2] = -2.0f * p[2] * p[1];
    m[2][2] = 1.0f - 2.0f * p[2] * p[2];
    m[3][2] = -2.0f * p[3] * p[2];

    // The last row stays (0, 0, 0, 1), so w is unchanged and OnWillRenderObject can drop it
    // without a divide.
    m[0][3] = 0.0f;
    m[1][3] = 0.0f;
    m[2][3] = 0.0f;
    m[3][3] = 1.0f;
    return m;
}

float MirrorReflection::sgn(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

// The camera list is left out: CreateMirrorObjects rebuilds it on demand.
void MirrorReflection::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("m_ClipPlaneOffset", m_ClipPlaneOffset);
    archive.Field("m_ReflectionTexture", m_ReflectionTexture);
    archive.Field("m_ReflectLayers", m_ReflectLayers);
}

}  // namespace Game::FX
