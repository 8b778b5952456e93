#pragma once
// MirrorReflection: makes a flat surface (water, a polished floor) reflect the scene.
//
// Whenever a camera is about to draw the object, the scene is rendered once more, mirrored in the
// object's plane, through a hidden reflection camera into `m_ReflectionTexture`, and that texture is
// handed to every material of the renderer that has a "_ReflectionTex" property. The plane passes
// through the object's position with the object's up direction as its normal.
//
// One reflection camera is kept per camera that has drawn the mirror (a hidden child of the mirror,
// rendered only on demand); disabling the mirror destroys them. Reflections never nest: while any
// mirror renders its reflection, every mirror seen by that render (itself included) skips its own.
//
// The reflection camera sees the world through (view of the current camera) x (reflection in the
// plane), and its near plane is replaced by the mirror plane (oblique projection), so nothing behind
// the mirror shows in the reflection. The mirror matrix reverses the winding of every triangle, so the
// global face-culling inversion is on during the reflection render. Layer 4 is never reflected.
//
// Choices:
// - Without a reflection texture nothing is rendered: the reflection camera would otherwise draw over
//   the screen.
// - The re-entry flag and the culling inversion are restored even when the reflection render throws.
// - When a reflection camera is made for a new camera, the entries of cameras that have been destroyed
//   since are dropped with their reflection cameras, so cameras that come and go leave nothing behind.
// - Disabling the mirror from inside its own reflection render destroys the reflection cameras at the
//   end of the frame instead of at once (one of them is being rendered).
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace Game::FX {

class MirrorReflection : public platform::Behaviour {
public:
    // One row of m_ReflectionCameras: a rendering camera and its reflection camera.
    struct ReflectionCameraEntry {
        platform::Ref<platform::Camera> camera;
        platform::Ref<platform::Camera> reflectionCamera;
    };

    MirrorReflection();

    void OnWillRenderObject() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    // The reflection camera kept for `camera`, or null.
    platform::Camera* FindReflectionCamera(const platform::Camera& camera) const;

    // ---- authored ----
    float m_ClipPlaneOffset = 0.07f;
    platform::Ref<platform::RenderTexture> m_ReflectionTexture;
    platform::LayerMask m_ReflectLayers{-1};

    // ---- run-time ----
    std::vector<ReflectionCameraEntry> m_ReflectionCameras;
    int m_OldReflectionTextureSize = 0;

    // Set while any mirror renders its reflection.
    static bool s_InsideRendering;

private:
    platform::Camera* CreateMirrorObjects(platform::Camera& currentCamera);
    static void UpdateCameraModes(const platform::Camera& src, platform::Camera* dest);
    platform::Vector4 CameraSpacePlane(const platform::Camera& cam, const platform::Vector3& pos,
                                       const platform::Vector3& normal, float sideSign) const;
    static platform::Matrix4x4 CalculateReflectionMatrix(const platform::Vector4& plane);
    static float sgn(float a);
    void DropReflectionCamera(ReflectionCameraEntry& entry);

    bool renderingReflection_ = false;
};

}  // namespace Game::FX
