#pragma once
// GlRenderBackend: the RenderBackend that draws with OpenGL ES 3.0 (made by GameWindow on its context).
//
// A frame: the frame buffer (an offscreen colour + depth buffer at Screen's size) is cleared to black;
// every camera pass then draws into its target (the frame, or its RenderTexture's framebuffer) inside
// its viewport: the clear (Skybox clears to the camera object's Skybox material colour when it has one,
// else the background colour, like SolidColor; Depth clears depth only; Nothing clears nothing), the
// opaque draws sorted by material and mesh and drawn instanced (one draw call per run, the model
// matrices in a per-instance attribute), then the transparent draws (renderQueue >= 2500) one by one,
// farthest first, blended. After the cameras the UI canvases are drawn over the frame.
//
// Surfaces: the material colour times its main texture, lit by one directional light (Lambert) plus
// ambient; a material with a float "_Unlit" above 0.5 is drawn unlit. A draw without a material uses a
// light grey default surface. Triangles wound clockwise on screen are front faces; a draw whose culling
// is inverted (GL::invertCulling, as recorded per draw) or whose model matrix mirrors culls the others.
// Spheres, capsules and cylinders that cover few pixels on screen are drawn with the primitive's
// coarse forms (Mesh::GetCoarsePrimitive): the software rasteriser shades vertices on the calling thread.
//
// Meshes and textures are uploaded on first use and kept; the per-frame buffers are reused, so a warm
// frame allocates nothing. No GL type appears here.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace platform {

struct DirectionalLightSettings {
    Vector3 direction{-0.4f, -0.8f, 0.45f};  // the way the light travels (world space)
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    Color ambient{0.35f, 0.38f, 0.45f, 1.0f};
};

struct GlFrameStats {
    int cameras = 0;
    int drawCalls = 0;           // mesh draw calls (one per instanced run)
    int instances = 0;           // meshes drawn
    int uiElements = 0;          // images and glyphs
    double cpuMilliseconds = 0;  // time spent in this backend's calls during the frame
};

class GlRenderBackend final : public RenderBackend {
public:
    // Needs a current GL ES 3.0 context. `ok()` is false when the shaders could not be built.
    explicit GlRenderBackend(std::filesystem::path contentRoot);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool ok() const;
    void BeginFrame() override;
    void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) override;
    void EndFrame() override;

    DirectionalLightSettings& light();
    const GlFrameStats& lastFrame() const;

    // Internal for GameWindow: copy the frame to the window's framebuffer; read the frame back (RGBA8,
    // bottom row first). ReadFrame is false before the first frame.
    void BlitToWindow(int windowWidth, int windowHeight);
    bool ReadFrame(int& width, int& height, std::string& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
