// The per-camera render step: culling, OnWillRenderObject for what a camera sees, the draw list, and
// cameras rendered from inside another camera's pass (the planar mirror's way).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace platform::testing {
namespace {

// Runs whole engine frames and checks what the null backend recorded: the passes and the flat draw
// list behind `drawn()`. A test places cameras and cubes, calls `Step`, then compares the names of
// the objects drawn. Small behaviours on the cubes act from inside the render step: they count
// callbacks, render another camera, throw, or disable a renderer. Since a new frame replaces the
// recorded list, expectations about a frame have to come before the next `Step`.
class RenderSystemTest : public RenderTest {
protected:
    // Without a camera the draws of all passes are merged. The set folds repeated draws of one
    // object into one name, so draw counts have to be checked through `CountDraws` or the list
    // itself.
    std::set<std::string> DrawnNames(const Camera* camera = nullptr) {
        std::set<std::string> names;
        for (const DrawItem& d : drawn().drawList())
            if (!camera || d.camera == camera) names.insert(d.renderer->gameObject().name());
        return names;
    }
};

class WillRenderCounter : public Behaviour {
public:
    int calls = 0;
    void OnWillRenderObject() override { ++calls; }
};

// Each hidden cube fails for one reason of its own, so a name that turns up wrongly in the set
// points at the check that let it through.
TEST_F(RenderSystemTest, CullsByLayerMaskFrustumAndState) {
    Camera& cam = MakeCamera();
    // Clears bit 3 alone: layer 0 stays visible and layer 3 is left out.
    cam.cullingMask(~(1 << 3));
    cam.farClipPlane(100);
    MakeCube({0, 0, 10}, 0, "ahead");
    MakeCube({0, 0, 10}, 3, "masked layer");
    MakeCube({0, 0, -10}, 0, "behind");
    GameObject& side = MakeCube({50, 0, 10}, 0, "far to the side").gameObject();
    MakeCube({0, 0, 120}, 0, "beyond the far plane");
    // The centre is almost at the camera, so this cube is kept only if culling tests its extent
    // and not a minimum distance.
    MeshRenderer& edge = MakeCube({0, 0, 0.2f}, 0, "straddling the near plane");
    edge.transform().localScale({1, 1, 1});
    // This cube and the next two stand straight ahead at z 20, inside the far plane of 100, so
    // only their state can keep them out.
    MakeCube({0, 0, 20}, 0, "disabled").enabled(false);
    MakeCube({0, 0, 20}, 0, "inactive").gameObject().SetActive(false);
    MakeCube({0, 0, 20}, 0, "no mesh").mesh(nullptr);
    MeshRenderer& big = MakeCube({30, 0, 20}, 0, "big, reaching into view");
    // The stretch along x carries the cube into view although its centre stays at x 30: culling
    // must use the scaled bounds.
    big.transform().localScale({40, 1, 1});
    Step();
    EXPECT_EQ(DrawnNames(),
              (std::set<std::string>{"ahead", "straddling the near plane", "big, reaching into view"}));
    ASSERT_EQ(drawn().passes().size(), 1u);

    // Moving into view and changing layer take effect on the next frame.
    side.transform().position({1, 0, 30});
    side.layer(3);
    // -1 sets every mask bit, so layer 3 is drawn again. That covers both the cube masked in the
    // first frame and the one just moved to that layer.
    cam.cullingMask(-1);
    Step();
    EXPECT_TRUE(DrawnNames().count("far to the side"));
    EXPECT_TRUE(DrawnNames().count("masked layer"));
}

TEST_F(RenderSystemTest, OnWillRenderObjectRunsOnlyForObjectsACameraSees) {
    // A looks along +Z from the origin and B looks back from z 40. A cube at z 20 is ahead of
    // both, one at z -20 is behind A but 60 units ahead of B, and one at y 500 is outside both
    // views.
    Camera& a = MakeCamera({}, {0, 0, 1}, "A");
    Camera& b = MakeCamera({0, 0, 40}, {0, 0, -1}, "B");
    (void)a;
    (void)b;
    auto& both = MakeCube({0, 0, 20}).gameObject().AddComponent<WillRenderCounter>();
    auto& onlyB = MakeCube({0, 0, -20}, 0, "behind A").gameObject().AddComponent<WillRenderCounter>();
    auto& none = MakeCube({0, 500, 0}, 0, "nowhere").gameObject().AddComponent<WillRenderCounter>();
    GameObject& plain = CreateObject("no renderer");
    // With no renderer on the object there is nothing for a camera to see, so the callback has no
    // cause to run.
    auto& noRenderer = plain.AddComponent<WillRenderCounter>();
    // Sits on the same visible object as `both`, which shows that the behaviour's own enabled
    // state decides, not just the object's visibility.
    auto& disabled = both.gameObject().AddComponent<WillRenderCounter>();
    disabled.enabled(false);
    Step(2);
    EXPECT_EQ(both.calls, 4);   // two cameras, two frames
    EXPECT_EQ(onlyB.calls, 2);  // A looks away from it
    EXPECT_EQ(none.calls, 0);
    EXPECT_EQ(noRenderer.calls, 0);
    EXPECT_EQ(disabled.calls, 0);
}

TEST_F(RenderSystemTest, DrawListHasOneDrawPerMaterialWithTheWorldMatrix) {
    Camera& cam = MakeCamera();
    RenderTexture& target = engine().CreateAsset<RenderTexture>(64, 32);
    cam.targetTexture(&target);
    cam.clearFlags(CameraClearFlags::SolidColor);
    Material& red = engine().CreateAsset<Material>();
    Material& glass = engine().CreateAsset<Material>();
    MeshRenderer& two = MakeCube({1, 2, 10}, 0, "two materials");
    two.transform().rotation(math::Euler(0, 45, 0));
    // One mesh with two materials has to come out as two draws, told apart by `materialIndex`.
    two.sharedMaterials({Ref<Material>(red), Ref<Material>(glass)});
    MeshRenderer& none = MakeCube({0, 0, 12}, 0, "no material");
    Step();

    ASSERT_EQ(drawn().passes().size(), 1u);
    const auto& pass = drawn().passes()[0];
    EXPECT_EQ(pass.pass.camera, &cam);
    EXPECT_EQ(pass.pass.target, &target);
    EXPECT_EQ(pass.pass.clearFlags, CameraClearFlags::SolidColor);
    // The camera sets no pixel size itself: the rectangle follows the 64 by 32 target texture.
    EXPECT_EQ(pass.pass.pixelRect, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(pass.pass.nesting, 0);
    // Two draws for the two materials plus one for the renderer that has none.
    EXPECT_EQ(pass.itemCount, 3u);

    EXPECT_EQ(drawn().CountDraws(&two), 2);
    // A renderer without materials is still drawn once, with a null material, rather than dropped.
    EXPECT_EQ(drawn().CountDraws(&none), 1);
    for (const DrawItem& d : drawn().drawList()) {
        EXPECT_EQ(d.mesh, &Mesh::GetPrimitive(PrimitiveType::Cube));
        EXPECT_FALSE(d.invertCulling);
        EXPECT_EQ(d.localToWorld, d.renderer->transform().localToWorldMatrix());
        if (d.renderer == &two) {
            EXPECT_EQ(d.material, d.materialIndex == 0 ? &red : &glass);
        }
        if (d.renderer == &none) {
            EXPECT_EQ(d.material, nullptr);
        }
    }

    // The next frame replaces the list.
    none.enabled(false);
    Step();
    // Only the two draws of the two-material cube are left, while `frameCount` keeps counting
    // across frames.
    EXPECT_EQ(drawn().drawList().size(), 2u);
    EXPECT_EQ(drawn().frameCount(), 2);
}

// A planar mirror in miniature: when a camera is about to draw the mirror, it renders a hidden camera
// into a texture with culling inverted, then hands the texture to its material.
class MiniMirror : public Behaviour {
public:
    // Must be set before the first frame, because the callback dereferences it.
    Camera* reflection = nullptr;
    RenderTexture* texture = nullptr;
    // Static, so it is shared by all mirrors: while one renders its reflection, no other mirror
    // starts a nested render either.
    static inline bool inside = false;
    // Counts nested renders, not callbacks; a callback turned away by the guard does not raise it.
    int renders = 0;

    void OnWillRenderObject() override {
        Camera* cam = Camera::current();
        // The hidden camera sees the mirror too, so the `Render` below leads back into this
        // method. Returning here ends that second call before it can start another pass.
        if (!cam || inside) return;
        inside = true;
        reflection->transform().SetPositionAndRotation(cam->transform().position(),
                                                       cam->transform().rotation());
        // Keep only what lies beyond view depth 8.
        reflection->projectionMatrix(cam->CalculateObliqueMatrix({0, 0, -1, -8}));
        // Leaves out layer 4, so an object there shows in the main view but not in the reflection.
        reflection->cullingMask(~(1 << 4));
        reflection->targetTexture(texture);
        // This is global state, so it is switched on just for the nested `Render` and put back
        // straight after; the outer pass is recorded later and must not inherit it.
        GL::invertCulling(true);
        reflection->Render();
        GL::invertCulling(false);
        // Writes to the shared material itself, which is why the test can read the texture back
        // from `mirrorMaterial`.
        GetComponent<MeshRenderer>()->sharedMaterial()->SetTexture("_ReflectionTex", texture);
        ++renders;
        inside = false;
    }
};

TEST_F(RenderSystemTest, ACameraRenderedFromOnWillRenderObjectNestsCleanly) {
    Camera& main = MakeCamera({}, {0, 0, 1}, "Main");
    RenderTexture& texture = engine().CreateAsset<RenderTexture>(128, 128);
    Material& mirrorMaterial = engine().CreateAsset<Material>();
    mirrorMaterial.SetTexture("_ReflectionTex", nullptr);

    MeshRenderer& mirror = MakeCube({0, 0, 10}, 0, "mirror");
    mirror.sharedMaterial(&mirrorMaterial);
    auto& m = mirror.gameObject().AddComponent<MiniMirror>();
    Camera& reflection = MakeCamera({}, {0, 0, 1}, "Reflection");
    // A disabled camera is not rendered by the frame itself, so its only pass comes from the
    // mirror's explicit `Render`.
    reflection.enabled(false);
    m.reflection = &reflection;
    m.texture = &texture;
    // In camera space, where forward is -z, the mirror's plane (0, 0, -1, -8) gives -z - 8. Depth
    // 5 yields -3 and is clipped; the mirror at depth 10 yields 2 and is kept.
    MakeCube({0, 0, 5}, 0, "near, clipped by the oblique plane");
    MakeCube({1, 0, 20}, 0, "far");
    MakeCube({-1, 0, 20}, 4, "layer 4");

    Step();
    // The callback runs for the main camera and again for the hidden one, but the guard lets only
    // the first call render.
    EXPECT_EQ(m.renders, 1);
    EXPECT_EQ(mirrorMaterial.GetTexture("_ReflectionTex"), &texture);
    ASSERT_EQ(drawn().passes().size(), 2u);
    // The nested pass is complete before the outer one is recorded, so it comes first in the list
    // although the main camera started first.
    const auto& inner = drawn().passes()[0];
    const auto& outer = drawn().passes()[1];
    EXPECT_EQ(inner.pass.camera, &reflection);
    EXPECT_EQ(inner.pass.nesting, 1);
    EXPECT_EQ(inner.pass.target, &texture);
    EXPECT_TRUE(inner.pass.invertCulling);
    EXPECT_EQ(outer.pass.camera, &main);
    EXPECT_FALSE(outer.pass.invertCulling);
    for (const DrawItem& d : drawn().DrawsOf(inner)) EXPECT_TRUE(d.invertCulling);
    for (const DrawItem& d : drawn().DrawsOf(outer)) EXPECT_FALSE(d.invertCulling);

    // The near cube falls to the oblique plane and the layer 4 cube to the mask. The mirror itself
    // stays, since the guard stops the nested render and not the draw.
    EXPECT_EQ(DrawnNames(&reflection), (std::set<std::string>{"mirror", "far"}));
    // The outer pass still draws everything it saw before the nested pass ran.
    EXPECT_EQ(DrawnNames(&main),
              (std::set<std::string>{"mirror", "near, clipped by the oblique plane", "far", "layer 4"}));
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_FALSE(GL::invertCulling());
}

// The planar mirror's own math: a reflection camera whose view is the main view times a reflection in
// the plane y = 0, and whose near plane is that plane given in its camera space, draws what lies above
// the mirror and culls what lies below it.
TEST_F(RenderSystemTest, AnObliqueMirrorCameraCullsWhatLiesBehindTheMirror) {
    Camera& main = MakeCamera({0, 1, -10}, {0, 0, 1}, "Main");
    Camera& reflection = MakeCamera({}, {0, 0, 1}, "Reflection");
    reflection.enabled(false);
    MakeCube({0, 1.5f, 10}, 0, "above");
    MakeCube({0, -1.5f, 10}, 0, "below");

    const Vector3 normal(0, 1, 0), pos(0, 0, 0);
    // A plane as normal and offset: a point p lies on it when dot(normal, p) + w is 0. Here w is 0
    // because the plane passes through the origin.
    const Vector4 plane(normal, -glm::dot(normal, pos));
    Matrix4x4 r(1.0f);  // reflection in the plane
    for (int row = 0; row < 3; ++row) {
        // Builds I - 2nnᵀ; glm indexes the column first, hence `r[col][row]`. For the normal (0,
        // 1, 0) only `r[1][1]` changes, from 1 to -1, so (0.5, 1.5, 10) maps to (0.5, -1.5, 10).
        for (int col = 0; col < 3; ++col) r[col][row] -= 2.0f * plane[row] * plane[col];
        // The last column is the translation, needed when the plane does not pass through the
        // origin; here it is zero.
        r[3][row] = -2.0f * plane.w * plane[row];
    }
    // The right-hand factor applies first: world points are mirrored, then seen through the main
    // view.
    reflection.worldToCameraMatrix(main.worldToCameraMatrix() * r);
    const Matrix4x4 m = reflection.worldToCameraMatrix();
    // A w of 1 lets the translation move the point; the normal below takes 0 because a direction
    // must only be turned.
    const Vector3 cpos(m * Vector4(pos, 1.0f));
    const Vector3 cnormal = math::Normalized(Vector3(m * Vector4(normal, 0.0f)));
    // In camera space the mirror point has y -1 and the normal is (0, -1, 0), so the plane reads
    // -y - 1. The cube centre at height 1.5 is mirrored to camera y -2.5 and gives 1.5, kept; the
    // one at -1.5 lands at 0.5 and gives -1.5, cut.
    reflection.projectionMatrix(main.CalculateObliqueMatrix(Vector4(cnormal, -glm::dot(cpos, cnormal))));

    // The reflected view of a point above the mirror is the main view of its mirror image.
    ExpectNear(reflection.WorldToViewportPoint({0.5f, 1.5f, 10}),
               main.WorldToViewportPoint({0.5f, -1.5f, 10}));

    // Renders the disabled camera directly, outside a frame, and its result is checked before
    // `Step` replaces the list.
    reflection.Render();
    EXPECT_EQ(DrawnNames(&reflection), (std::set<std::string>{"above"}));
    Step();
    EXPECT_EQ(DrawnNames(&main), (std::set<std::string>{"above", "below"}));
}

// Renders the current camera again from its own callback with no guard, so only the render
// system's limit can end the recursion.
class Recursor : public Behaviour {
public:
    int calls = 0;
    void OnWillRenderObject() override {
        ++calls;
        Camera::current()->Render();
    }
};

TEST_F(RenderSystemTest, UnguardedRecursionStopsAtTheNestingLimit) {
    Camera& cam = MakeCamera();
    auto& r = MakeCube({0, 0, 10}).gameObject().AddComponent<Recursor>();
    Step(2);
    // Each nesting level runs the callback once, and the deepest call asks for a pass that is
    // refused. The calls add up over both frames, while the pass list below holds the last frame
    // alone.
    EXPECT_EQ(r.calls, 2 * RenderSystem::kMaxNesting);
    EXPECT_EQ(drawn().passes().size(), std::size_t(RenderSystem::kMaxNesting));
    int warnings = 0;
    for (const LogEntry& e : log().entries()) warnings += e.level == LogLevel::Warning;
    // Both frames hit the limit, yet the warning is logged once and not per frame.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_EQ(render.nesting(), 0);
    (void)cam;
}

// Disables its victim before throwing, so the change is already in place when the exception leaves
// the callback.
class Saboteur : public Behaviour {
public:
    MeshRenderer* victim = nullptr;
    void OnWillRenderObject() override {
        if (victim) victim->enabled(false);
        throw std::runtime_error("boom");
    }
};

TEST_F(RenderSystemTest, CallbacksThatThrowOrDisableRenderersAreContained) {
    MakeCamera();
    MeshRenderer& a = MakeCube({0, 0, 10}, 0, "a");
    MeshRenderer& b = MakeCube({0, 0, 12}, 0, "b");
    // Both cubes are in view when the pass starts; `b` is switched off in the middle of it, by the
    // callback of `a`.
    a.gameObject().AddComponent<Saboteur>().victim = &b;
    b.gameObject().AddComponent<Saboteur>();
    Step();
    ExpectErrors();
    // The exception does not cost `a` its draw, and `b` is left out although it was in view.
    EXPECT_EQ(DrawnNames(), (std::set<std::string>{"a"}));
    int errors = 0;
    for (const LogEntry& e : log().entries())
        if (e.level == LogLevel::Error && e.message.find("boom") != std::string::npos) ++errors;
    // A lower bound, because `b` throws as well if its callback gets to run, and the test leaves
    // that open.
    EXPECT_GE(errors, 1);
}

// Keeps the events in order, so a repeated or missing notification shows up in the comparison.
class VisibilityProbe : public Behaviour, public VisibilityListener {
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

TEST_F(RenderSystemTest, RenderersTellWhenTheyComeIntoAndLeaveView) {
    Camera& cam = MakeCamera();
    MeshRenderer& cube = MakeCube({0, 0, 10});
    auto& probe = cube.gameObject().AddComponent<VisibilityProbe>();
    Step(2);
    EXPECT_TRUE(cube.isVisible());
    // Two frames in view give one event: listeners hear of changes, not of each frame.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible"}));

    cube.transform().position({0, 0, -10});
    Step(2);
    EXPECT_FALSE(cube.isVisible());
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible"}));

    // Back in front but on no layer the camera draws: still out of view.
    cube.transform().position({0, 0, 10});
    cam.cullingMask(0);
    Step();
    EXPECT_FALSE(cube.isVisible());
    cam.cullingMask(-1);
    Step();
    // The frame with an empty mask added nothing, as the cube was already out of view; opening the
    // mask brings the third event.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible", "visible"}));

    cube.enabled(false);
    // Disabling takes effect on `isVisible` at once, before another frame runs, and the frame
    // after it raises no further event.
    EXPECT_FALSE(cube.isVisible());
    Step();
    EXPECT_EQ(probe.events.size(), 3u);
}

TEST_F(RenderSystemTest, SetBackendRoutesDraws) {
    struct Counting final : RenderBackend {
        int cameras = 0, items = 0, frames = 0;
        void BeginFrame() override { ++frames; }
        // Called once per camera pass with that pass's draws, so one camera and one cube make both
        // counters 1.
        void DrawCamera(const CameraPass&, std::span<const DrawItem> list) override {
            ++cameras;
            items += int(list.size());
        }
    } counting;
    MakeCamera();
    MakeCube({0, 0, 10});
    render.SetBackend(&counting);
    Step();
    EXPECT_EQ(counting.frames, 1);
    EXPECT_EQ(counting.cameras, 1);
    EXPECT_EQ(counting.items, 1);
    // Null brings back the built-in null backend. It also detaches `counting`, a local that must
    // not stay registered once the test returns.
    render.SetBackend(nullptr);
    EXPECT_EQ(&render.backend(), &render.nullBackend());
    // Installing again on the same engine returns the existing system instead of a second one.
    EXPECT_EQ(&RenderSystem::Install(engine()), &render);
}

}  // namespace
}  // namespace platform::testing
