/*
 * Runs the frame's rendering: each live camera is culled, given its callbacks, turned into draws
 * and handed to the backend, and afterwards visibility changes are announced. Callbacks may
 * destroy or disable objects at any step, so pointers are stored with handles and checked again
 * before use. A camera can be rendered from inside another's callbacks; `nesting_` picks a
 * separate buffer level for each depth. Culling stamps renderers with the frame number, which the
 * visibility step compares at the end.
 */
#include "platform/render/RenderSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// The six planes (a, b, c, d) of a view-projection matrix, each facing into the frustum (GL clip space).
struct Frustum {
    Vector4 planes[6];

    // glm indexes by column first, so m[0][i] to m[3][i] collect row i. A point is inside when -w
    // <= x, y, z <= w in clip space; each sum or difference with the w row is one of those six
    // limits. The planes are not normalized, as only the sign of the test matters.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }

    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            // The farthest the box extends along the normal from its centre. With normal (1, 0,
            // 0), w = 0, extent 2 and centre x = -3, -3 + 2 is below 0 and the box is out; at
            // centre x = -1 it still reaches in.
            const float reach =
                std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
            if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
        }
        return true;
    }
};

// The renderer still exists (its handle resolves to it), is enabled and is not being destroyed.
bool Live(const Renderer* r, ObjectHandle handle) {
    // The handle is resolved first: `r` may dangle, and it is only dereferenced once the handle
    // has led back to the same address.
    return Object::Resolve(handle) == r && r->isActiveAndEnabled() && !r->destroyRequested();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), backend_(&nullBackend_) {
    // Sized once and not resized later, so the Level reference held by an outer camera stays valid
    // while inner ones render.
    levels_.resize(kMaxNesting);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<RenderSystem>()) return *existing;
    return engine.AddSystem<RenderSystem>(engine);
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    backend_ = backend ? backend : &nullBackend_;
}

void RenderSystem::OnRender() {
    // Advanced before any culling, so stamps left from earlier frames no longer match.
    ++frame_;
    backend_->BeginFrame();
    // A copy of the camera list: cameras may be enabled, disabled or destroyed while others render.
    cameras_.clear();
    cameraHandles_.clear();
    for (Camera* c : Camera::allCameras()) {
        cameras_.push_back(c);
        cameraHandles_.push_back(c->handle());
    }
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        // Resolving by handle yields null for a camera destroyed by an earlier one's callbacks, so
        // the stored pointer is not touched.
        auto* camera = dynamic_cast<Camera*>(Object::Resolve(cameraHandles_[i]));
        if (!camera || !camera->isActiveAndEnabled() || camera->destroyRequested()) continue;
        RenderCamera(*camera);
    }
    backend_->EndFrame();
    UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
    // Collected first: listeners may enable or disable renderers.
    visibilityChanges_.clear();
    // Picks renderers whose stamp disagrees with their flag: seen now but marked invisible, or
    // marked visible but not seen.
    for (Renderer* r : Renderer::enabledRenderers())
        if ((r->seenFrame_ == frame_) != r->isVisible_) visibilityChanges_.push_back({r, r->handle()});
    for (const Visible& v : visibilityChanges_) {
        if (!Live(v.renderer, v.handle)) continue;
        Renderer& r = *v.renderer;
        r.isVisible_ = !r.isVisible_;
        const bool visible = r.isVisible_;
        const GameObject& object = r.gameObject();
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(&object.componentAt(i));
            // A cross-cast from the behaviour to an unrelated interface. A component that is no
            // behaviour leaves `b` null, the cast then gives null as well, and the test below
            // skips it before `b` is used.
            auto* listener = dynamic_cast<VisibilityListener*>(b);
            if (!listener || !b->isActiveAndEnabled() || b->destroyRequested()) continue;
            engine_.SafeCall(*b, visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
                if (visible)
                    listener->OnBecameVisible();
                else
                    listener->OnBecameInvisible();
            });
        }
    }
}

// Depths 0 to 3 are rendered and a fifth camera inside the others is turned away before any state
// changes. The three steps share this depth's buffers and must run in this order, since each reads
// what the one before left.
void RenderSystem::RenderCamera(Camera& camera) {
    if (nesting_ >= kMaxNesting) {
        if (!warnedNesting_) {
            warnedNesting_ = true;
            Log::Warningf(
                "Camera '{}' was not rendered: cameras rendered from inside other cameras nest more "
                "than {} levels deep.",
                camera.gameObject().path(), kMaxNesting);
        }
        return;
    }
    Level& level = levels_[std::size_t(nesting_)];
    // Restores the previous current camera and the depth on every way out of the function,
    // exceptions included.
    struct Scope {
        RenderSystem& system;
        Camera* previous;
        ~Scope() {
            Camera::SetCurrent(previous);
            --system.nesting_;
        }
    } scope{*this, Camera::SetCurrent(&camera)};
    ++nesting_;

    Cull(camera, level.visible);
    CallWillRender(level);
    BuildDraws(camera, level);

    // Read after the callbacks, so changes they make to the camera show in the pass, although
    // culling used the earlier state.
    CameraPass pass;
    pass.camera = &camera;
    pass.target = camera.targetTexture();
    pass.pixelRect = camera.pixelRect();
    pass.clearFlags = camera.clearFlags();
    pass.backgroundColor = camera.backgroundColor();
    pass.worldToCamera = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.invertCulling = GL::invertCulling();
    // The depth was already raised above, so a camera of the frame itself gets 0.
    pass.nesting = nesting_ - 1;
    backend_->DrawCamera(pass, level.draws);
}

void RenderSystem::Cull(const Camera& camera, std::vector<Visible>& out) {
    out.clear();
    // Projection times view takes world space to clip space, so the planes come out in world space
    // and can be tested against world bounds directly.
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const std::int32_t mask = camera.cullingMask();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (r->destroyRequested() || !r->drawMesh()) continue;
        const int layer = r->layer();
        // Bit n of the mask admits layer n: a mask of 5 admits layers 0 and 2. The unsigned types
        // keep bit 31 usable.
        if ((static_cast<std::uint32_t>(mask) & (1u << layer)) == 0) continue;
        if (!frustum.Intersects(r->bounds())) continue;
        r->seenFrame_ = frame_;
        out.push_back({r, r->handle()});
    }
}

void RenderSystem::CallWillRender(Level& level) {
    for (const Visible& v : level.visible) {
        // Checked per entry, since a callback for an earlier renderer may have destroyed or
        // disabled this one.
        if (!Live(v.renderer, v.handle)) continue;
        const GameObject& object = v.renderer->gameObject();
        // By index: a callback may add components to the object.
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.componentAt(i);
            if (&c == v.renderer || &c == &object.transform()) continue;
            auto* b = dynamic_cast<Behaviour*>(&c);
            if (!b || !b->HasPhase(Phase::WillRenderObject) || !b->isActiveAndEnabled() ||
                b->destroyRequested())
                continue;
            engine_.SafeCall(*b, "OnWillRenderObject", [b] { b->OnWillRenderObject(); });
        }
    }
}

void RenderSystem::BuildDraws(Camera& camera, Level& level) const {
    level.draws.clear();
    const bool invert = GL::invertCulling();
    for (const Visible& v : level.visible) {
        if (!Live(v.renderer, v.handle)) continue;
        Renderer& r = *v.renderer;
        // Asked for again because a callback may have removed or swapped the mesh since culling.
        Mesh* mesh = r.drawMesh();
        if (!mesh) continue;
        DrawItem item;
        item.camera = &camera;
        item.renderer = &r;
        item.mesh = mesh;
        item.localToWorld = r.transform().localToWorldMatrix();
        item.invertCulling = invert;
        const auto& materials = r.sharedMaterials();
        // Without materials the item goes out once with a null material and index 0. Otherwise
        // three materials give three items, indices 0 to 2, with the same mesh and matrix.
        if (materials.empty()) {
            level.draws.push_back(item);
            continue;
        }
        for (std::size_t m = 0; m < materials.size(); ++m) {
            item.material = materials[m].get();
            item.materialIndex = int(m);
            level.draws.push_back(item);
        }
    }
}

}  // namespace platform
