/*
 * Draws the engine's cameras and UI with OpenGL ES into an offscreen frame buffer. BeginFrame
 * sizes and clears it, DrawCamera runs once per camera, EndFrame lays the UI on top and publishes
 * the statistics; BlitToWindow and ReadFrame then use the finished picture. Within a pass, items
 * become a sorted draw list, their matrices go into one shared instance buffer, and neighbours
 * with the same material, mesh and winding share one instanced call. The calls need the GL context
 * current, and a cache of recently set GL state, reset in each pass that draws, skips repeated
 * changes.
 */
#include "platform/window/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture.h"
#include "platform/window/internal/GlUtil.h"
#include "platform/window/internal/MeshCache.h"
#include "platform/window/internal/TextureCache.h"
#include "platform/window/internal/UiRenderer.h"

namespace platform {
namespace {

// Attributes 3 to 6 are the columns of one instance's model matrix, so a single call can draw many
// objects. The raw string starts with #version because GLSL ES requires that to come first in the
// source.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // For a rotation times a scale, the inverse transpose is the model matrix over the squared scale:
    // exact without shear, and far cheaper per vertex than inverse().
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
    vUv = aUv;
    gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";

// uLightDir is the way the light travels, hence the minus sign. A surface facing the light gets
// the full light colour, one tilted by 60 degrees half of it, and one turned away only the ambient
// part. uOpaque writes alpha 1, so a texture's alpha cannot leak into the frame from an opaque
// draw.
constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uOpaque;
out vec4 fragColor;
void main() {
    vec4 c = uColor * texture(uTex, vUv);
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        float lambert = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * lambert;
    }
    if (uOpaque > 0.5) c.a = 1.0;
    fragColor = c;
}
)";

// Queues from this value up are blended. An item without a material counts as queue 2000 and is
// therefore opaque.
constexpr int kTransparentQueue = 2500;
constexpr float kCoarseBelowPixels = 32.0f;  // 12 x 8 facets below this radius on screen
constexpr float kTinyBelowPixels = 12.0f;    // 8 x 6 below this
const Color kDefaultSurface{0.8f, 0.8f, 0.8f, 1.0f};

using Clock = std::chrono::steady_clock;

// Adds its lifetime to `total` when it leaves scope, so the separate calls of one frame sum up to
// a single CPU time.
struct Timer {
    double& total;
    Clock::time_point start = Clock::now();
    ~Timer() { total += std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }
};

// An odd number of negative scale axes makes the determinant negative and reverses the triangle
// winding: scale (-1, 1, 1) mirrors, (-1, -1, 1) is only a rotation.
bool Mirrors(const Matrix4x4& m) {
    return glm::determinant(glm::mat3(m)) < 0.0f;
}

}  // namespace

// Owns the GL objects, so a context must be current from its construction through its destruction.
struct GlRenderBackend::Impl {
    struct Draw {
        // Points into the caller's items, so it is valid only during the DrawPass that built the
        // list.
        const DrawItem* item;
        const gl::GpuMesh* mesh;
        float depth;  // view-space z of a transparent draw's origin
        bool flip;
        bool transparent;
        std::uint32_t index;  // order handed over, the last tie-break
    };

    explicit Impl(std::filesystem::path root)
        : instanceBuffer(MakeBuffer()), meshes(instanceBuffer), textures(root), ui(textures, root) {
        program = gl::CompileProgram("mesh", kMeshVertex, kMeshFragment);
        // If the shaders fail to build, `program` stays 0, ok() reports false and DrawCamera does
        // nothing.
        if (program) {
            viewProjLoc = glGetUniformLocation(program, "uViewProj");
            colorLoc = glGetUniformLocation(program, "uColor");
            lightDirLoc = glGetUniformLocation(program, "uLightDir");
            lightColorLoc = glGetUniformLocation(program, "uLightColor");
            ambientLoc = glGetUniformLocation(program, "uAmbient");
            unlitLoc = glGetUniformLocation(program, "uUnlit");
            opaqueLoc = glGetUniformLocation(program, "uOpaque");
            // A uniform can be set only on the program in use. Unit 0 is the one DrawPass makes
            // active before binding textures.
            glUseProgram(program);
            glUniform1i(glGetUniformLocation(program, "uTex"), 0);
        }
        draws.reserve(1024);
        instanceData.reserve(1024 * 16);
    }
    ~Impl() {
        ReleaseFrame();
        if (program) glDeleteProgram(program);
        glDeleteBuffers(1, &instanceBuffer);
    }

    static GLuint MakeBuffer() {
        GLuint b = 0;
        glGenBuffers(1, &b);
        return b;
    }

    void ReleaseFrame() {
        if (frameFbo) glDeleteFramebuffers(1, &frameFbo);
        if (frameColor) glDeleteRenderbuffers(1, &frameColor);
        if (frameDepth) glDeleteRenderbuffers(1, &frameDepth);
        // Zeroed names tell the other methods that there is no frame; deleting them twice is
        // avoided as well.
        frameFbo = frameColor = frameDepth = 0;
    }

    // Does nothing while the size is unchanged. A new size replaces all three objects, so the old
    // picture is lost.
    void EnsureFrame(int w, int h) {
        if (frameFbo && w == frameWidth && h == frameHeight) return;
        ReleaseFrame();
        frameWidth = w;
        frameHeight = h;
        glGenRenderbuffers(1, &frameColor);
        glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &frameFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Errorf("GL: the {} x {} frame buffer is incomplete.", w, h);
    }

    void Clear(const CameraPass& pass) {
        GLbitfield bits = 0;
        Color c = pass.backgroundColor;
        switch (pass.clearFlags) {
            case CameraClearFlags::Skybox:
                // The sky is a flat clear in the skybox material's colour. Without a skybox
                // component or its material, the camera's background colour is used.
                if (pass.camera)
                    if (auto* sky = pass.camera->gameObject().GetComponent<Skybox>(); sky && sky->material())
                        c = sky->material()->color();
                bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            case CameraClearFlags::SolidColor:
                bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            case CameraClearFlags::Depth:
                // The colours of earlier cameras stay, so this camera's objects appear over their
                // picture whatever its depth was.
                bits = GL_DEPTH_BUFFER_BIT;
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        if (!bits) return;
        glClearColor(c.r, c.g, c.b, c.a);
        // glClear obeys the depth write mask; with writes off, the depth buffer would keep its old
        // values.
        glDepthMask(GL_TRUE);
        glClear(bits);
    }

    // Sets only what differs from the material drawn before (within one pass).
    void SetMaterial(const Material* m) {
        const Color c = m ? m->color() : kDefaultSurface;
        if (!state.valid || c.r != state.color.r || c.g != state.color.g || c.b != state.color.b ||
            c.a != state.color.a) {
            glUniform4f(colorLoc, c.r, c.g, c.b, c.a);
            state.color = c;
        }
        const bool unlit = m && m->HasProperty("_Unlit") && m->GetFloat("_Unlit") > 0.5f;
        if (!state.valid || unlit != state.unlit) {
            glUniform1f(unlitLoc, unlit ? 1.0f : 0.0f);
            state.unlit = unlit;
        }
        const GLuint texture = textures.Get(m ? m->mainTexture() : nullptr);
        if (!state.valid || texture != state.texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            state.texture = texture;
        }
        state.valid = true;
    }

    void UploadInstances() {
        const GLsizeiptr bytes = GLsizeiptr(instanceData.size() * sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        if (bytes > instanceCapacity) {
            // At least doubling keeps a growing scene from reallocating every frame: with 64,000
            // bytes held and 70,000 needed, it becomes 128,000.
            instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
        } else {
            // Fresh storage of the same size lets the driver keep the old block for draws still
            // reading it, instead of waiting for them.
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan
        }
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData.data());
    }

    // Draws `count` neighbours from `first` in one call. The caller guarantees that they share
    // mesh and flip, as only the first one's are read.
    void DrawRun(std::size_t first, std::size_t count) {
        const Draw& d = draws[first];
        if (d.mesh->vao != state.vao) {
            glBindVertexArray(d.mesh->vao);
            state.vao = d.mesh->vao;
        }
        // A matrix is 16 floats or 64 bytes, so a run starting at draw 3 reads from byte 192. The
        // offset is moved because OpenGL ES 3.0 has no base instance parameter.
        gl::MeshCache::PointInstances(GLintptr(first * 16 * sizeof(float)));  // the bound instance buffer
        // Clockwise triangles are front faces here; a flipped draw swaps that so culling still
        // removes the right side.
        const GLenum front = d.flip ? GL_CCW : GL_CW;
        if (front != state.front) {
            glFrontFace(front);
            state.front = front;
        }
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats.drawCalls;
        stats.instances += int(count);
    }

    // A coarse form of a round primitive whose bounding sphere's radius covers few pixels on screen (its
    // facets then stay within about half a pixel of the full shape), else the mesh itself.
    static const Mesh& LevelOfDetail(const Mesh& mesh, const Matrix4x4& model, const CameraPass& pass,
                                     int viewportHeight) {
        const auto type = mesh.primitiveType();
        if (!type || (*type != PrimitiveType::Sphere && *type != PrimitiveType::Capsule &&
                      *type != PrimitiveType::Cylinder))
            return mesh;
        // The longest axis counts, so a stretched object is judged by its largest extent.
        const float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        const float radius = glm::length(mesh.bounds().extents) * scale;
        const float perUnit = std::abs(pass.projection[1][1]) * float(viewportHeight) * 0.5f;
        float pixels = radius * perUnit;
        // With projection[1][1] = 1.732 and a height of 720, a unit covers about 624 pixels at
        // depth 1. A radius of 0.866 then gives 540 pixels, so 27 at depth 20 (level 1) and about
        // 11 at depth 50 (level 2). An orthographic projection has 1 here and skips the division.
        if (pass.projection[3][3] != 1.0f) {  // perspective: farther is smaller
            const float depth = -(pass.worldToCamera * model[3]).z;
            // Written as a negation so that a NaN depth also ends up with the full mesh.
            if (!(depth > radius)) return mesh;  // near or around the camera
            pixels /= depth;
        }
        if (pixels < kTinyBelowPixels) return Mesh::GetCoarsePrimitive(*type, 2);
        return pixels < kCoarseBelowPixels ? Mesh::GetCoarsePrimitive(*type, 1) : mesh;
    }

    // Draws one camera: choose the target, limit drawing to its rectangle, clear, build and sort
    // the list, upload the matrices, then draw opaque runs and transparent items.
    void DrawPass(const CameraPass& pass, std::span<const DrawItem> items) {
        GLuint fbo = frameFbo;
        if (pass.target) fbo = textures.Framebuffer(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        const Rect& r = pass.pixelRect;
        const int x = int(std::floor(r.x)), y = int(std::floor(r.y));
        // Size is rounded and kept at 1 or more, so a tiny rectangle still has a valid viewport
        // and gives the detail choice a height above zero.
        const int w = std::max(1, int(std::lround(r.width))), h = std::max(1, int(std::lround(r.height)));
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // glClear ignores the viewport but obeys the scissor; without it, one camera's clear would
        // wipe the others' parts of the picture.
        glEnable(GL_SCISSOR_TEST);
        Clear(pass);
        ++stats.cameras;

        // Opaque first (sorted into runs of one material and mesh), then transparent far to near.
        draws.clear();
        // Two passes over the items leave the list already split, so one index separates opaque
        // from transparent draws.
        for (int phase = 0; phase < 2; ++phase) {
            const bool wantTransparent = phase == 1;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const DrawItem& item = items[i];
                if (!item.mesh) continue;
                const int queue = item.material ? item.material->renderQueue() : 2000;
                const bool transparent = queue >= kTransparentQueue;
                if (transparent != wantTransparent) continue;
                const gl::GpuMesh* mesh = meshes.Get(LevelOfDetail(*item.mesh, item.localToWorld, pass, h));
                if (!mesh) continue;
                // View space looks down -z: a more negative z is farther.
                const float depth = transparent ? (pass.worldToCamera * item.localToWorld[3]).z : 0.0f;
                // Inverted culling and a mirrored matrix each reverse the winding, so both
                // together cancel out.
                draws.push_back({&item, mesh, depth, item.invertCulling != Mirrors(item.localToWorld),
                                 transparent, std::uint32_t(i)});
            }
        }
        const auto opaqueCount = std::size_t(
            std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return d.transparent; }) -
            draws.begin());
        // Plain sorts with full tie-breaks: stable sorts would take a temporary buffer every frame.
        std::sort(draws.begin(), draws.begin() + std::ptrdiff_t(opaqueCount),
                  [](const Draw& a, const Draw& b) {
                      // These keys match the test that forms the runs below. Pointer order means
                      // nothing by itself; it only brings equal materials and meshes together.
                      if (a.item->material != b.item->material) return a.item->material < b.item->material;
                      if (a.mesh != b.mesh) return a.mesh < b.mesh;
                      if (a.flip != b.flip) return a.flip < b.flip;
                      return a.index < b.index;
                  });
        std::sort(draws.begin() + std::ptrdiff_t(opaqueCount), draws.end(), [](const Draw& a, const Draw& b) {
            // Ascending z is far to near: -20 is drawn before -5.
            return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
        });
        // The clear has already run, so a camera with nothing to draw still paints its background.
        if (draws.empty()) return;

        // Must follow the sorts: draw i finds its matrix at position i in this array.
        instanceData.clear();
        for (const Draw& d : draws) {
            const float* m = glm::value_ptr(d.item->localToWorld);
            instanceData.insert(instanceData.end(), m, m + 16);
        }
        UploadInstances();

        glUseProgram(program);
        const Matrix4x4 viewProj = pass.projection * pass.worldToCamera;
        glUniformMatrix4fv(viewProjLoc, 1, GL_FALSE, glm::value_ptr(viewProj));
        // Normalising a zero vector would give NaN and spoil all lit colours, so such a light
        // shines straight down.
        const Vector3 dir =
            glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : Vector3(0, -1, 0);
        glUniform3f(lightDirLoc, dir.x, dir.y, dir.z);
        glUniform3f(lightColorLoc, light.color.r, light.color.g, light.color.b);
        glUniform3f(ambientLoc, light.ambient.r, light.ambient.g, light.ambient.b);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        // Attribute pointers remember the buffer bound when they are set, and DrawRun sets them
        // for each run.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glUniform1f(opaqueLoc, 1.0f);
        // Other GL code may have run since the last pass, so nothing remembered from it can be
        // relied on.
        state = PassState{};

        const Material* current = nullptr;
        // Needed because a null material is a legal value: without the flag, a first run with no
        // material would equal the initial `current` and be drawn with no colour set.
        bool first = true;
        // Extends j to the end of the equal draws: ten cubes with one material and winding become
        // one call with ten instances.
        for (std::size_t i = 0; i < opaqueCount;) {
            std::size_t j = i + 1;
            while (j < opaqueCount && draws[j].item->material == draws[i].item->material &&
                   draws[j].mesh == draws[i].mesh && draws[j].flip == draws[i].flip)
                ++j;
            if (first || draws[i].item->material != current) {
                current = draws[i].item->material;
                SetMaterial(current);
                first = false;
            }
            DrawRun(i, j - i);
            i = j;
        }
        if (opaqueCount < draws.size()) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque background stays opaque: 0.5 over 1.0
            // gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by nearer opaque ones but do not write depth,
            // so they cannot hide each other.
            glDepthMask(GL_FALSE);
            glUniform1f(opaqueLoc, 0.0f);
            for (std::size_t i = opaqueCount; i < draws.size(); ++i) {
                SetMaterial(draws[i].item->material);
                // One item per call keeps the far-to-near order, which grouping by material would
                // break.
                DrawRun(i, 1);
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    // GL state set during a pass's draws, so repeats are skipped.
    struct PassState {
        bool valid = false;  // colour, unlit and texture below are set
        Color color{};
        bool unlit = false;
        GLuint texture = 0;
        GLuint vao = 0;
        // 0 is neither GL_CW nor GL_CCW, so the first run of a pass has to set the winding.
        GLenum front = 0;
    };

    // Members are initialised in declaration order: the buffer must stay before `meshes`, and
    // `textures` before `ui`, which take them in their constructors.
    GLuint instanceBuffer;
    PassState state;
    GLsizeiptr instanceCapacity = 0;
    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::UiRenderer ui;
    GLuint program = 0;
    GLint viewProjLoc = -1, colorLoc = -1, lightDirLoc = -1, lightColorLoc = -1, ambientLoc = -1,
          unlitLoc = -1, opaqueLoc = -1;
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    int frameWidth = 0, frameHeight = 0;
    bool frameDrawn = false;
    std::vector<Draw> draws;
    std::vector<float> instanceData;
    DirectionalLightSettings light;
    // `stats` grows during the frame; `last` is a copy of the latest finished one, so readers do
    // not see half-counted numbers.
    GlFrameStats stats, last;
};

GlRenderBackend::GlRenderBackend(std::filesystem::path contentRoot)
    : impl_(std::make_unique<Impl>(std::move(contentRoot))) {}

GlRenderBackend::~GlRenderBackend() = default;

bool GlRenderBackend::ok() const {
    return impl_->program != 0 && impl_->ui.valid();
}

// Returns the live settings; a change affects the passes drawn after it.
DirectionalLightSettings& GlRenderBackend::light() {
    return impl_->light;
}

const GlFrameStats& GlRenderBackend::lastFrame() const {
    return impl_->last;
}

void GlRenderBackend::BeginFrame() {
    Impl& m = *impl_;
    // Reset comes before the timer, whose destructor adds to this same field.
    m.stats = GlFrameStats{};
    Timer timer{m.stats.cpuMilliseconds};
    m.EnsureFrame(Screen::width(), Screen::height());
    glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m.frameWidth, m.frameHeight);
    // Black shows wherever no camera clears or draws.
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) {
    Impl& m = *impl_;
    if (!m.program || !m.frameFbo) return;
    Timer timer{m.stats.cpuMilliseconds};
    m.DrawPass(pass, items);
}

void GlRenderBackend::EndFrame() {
    Impl& m = *impl_;
    if (!m.frameFbo) return;
    {
        // The inner scope ends the timer before `stats` is copied below; otherwise the UI's time
        // would be missing from lastFrame().
        Timer timer{m.stats.cpuMilliseconds};
        glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
        m.ui.Draw(m.frameWidth, m.frameHeight);
        m.stats.uiElements = m.ui.lastQuadCount();
        m.frameDrawn = true;
    }
    m.last = m.stats;
}

void GlRenderBackend::BlitToWindow(int windowWidth, int windowHeight) {
    Impl& m = *impl_;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor also cuts blits and clears, so a leftover camera rectangle would leave part of
    // the window stale.
    glDisable(GL_SCISSOR_TEST);
    if (!m.frameFbo) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
    // Equal sizes copy pixel for pixel; otherwise, as when the window was resized after rendering,
    // linear filtering smooths the stretch.
    const bool same = windowWidth == m.frameWidth && windowHeight == m.frameHeight;
    glBlitFramebuffer(0, 0, m.frameWidth, m.frameHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderBackend::ReadFrame(int& width, int& height, std::string& rgba) {
    Impl& m = *impl_;
    // A frame buffer alone is not enough: until the first EndFrame there is no finished picture,
    // and the outputs stay untouched.
    if (!m.frameFbo || !m.frameDrawn) return false;
    width = m.frameWidth;
    height = m.frameHeight;
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
    // Rows are packed without padding, which matches the size above: 1280 x 720 x 4 = 3,686,400
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace platform
