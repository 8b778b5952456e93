// The planar mirror, numerically: the reflected camera's pose and projection for a floor and a wall
// mirror, the oblique near plane on the mirror plane, mirrored culling, no nested reflections between
// two mirrors, one hidden reflection camera per rendering camera, and their removal on disable.
#include <gtest/gtest.h>

#include <string>

#include "Game/FX/MirrorReflection.h"
#include "Game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "tests/support/TestEngine.h"

namespace mirror_test {
namespace {

using namespace platform;
using Game::FX::MirrorReflection;

// Compares each component by itself, so a failure tells which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Normalised device coordinates of a world point seen by a camera's matrices (w > 0 is checked).
Vector3 Ndc(const Camera& cam, const Vector3& world) {
    // Matrices apply from right to left: world to camera, then camera to clip space. The division
    // by w needs a point in front of the camera, since a point behind it would come out mirrored
    // yet look plausible.
    const Vector4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vector4(world, 1.0f);
    EXPECT_GT(clip.w, 0.0f);
    return Vector3(clip) / clip.w;
}

// Turns a mirror off when it is drawn by a camera other than `keep` (that is, inside a reflection).
class DisableMirrorInReflection : public Behaviour {
public:
    void OnWillRenderObject() override {
        // The callback runs for each camera about to draw the object, and Camera::current() tells
        // which one that is. A null camera, or a mirror that no longer exists, is passed over.
        Camera* current = Camera::current();
        MirrorReflection* m = mirror.get();
        if (m && current && current != keep.get()) m->enabled(false);
    }
    Ref<MirrorReflection> mirror;
    Ref<Camera> keep;
};

// Sets up a renderer whose null backend records passes and draws instead of producing pixels, so
// the tests check matrices, targets and counts.
class MirrorReflectionTest : public platform::testing::EngineTest {
protected:
    MirrorReflectionTest() {
        Game::RegisterAllTypes(TypeRegistry::Global());
        Screen::SetSize(1280, 720);
        render = &RenderSystem::Install(engine());
        // Mirrors made by one test share this texture. That is enough here because the tests look
        // at who rendered into it, not at its contents.
        texture = &engine().CreateAsset<RenderTexture>(512, 512);
    }

    Camera& MakeCamera(const std::string& name, Vector3 position, Vector3 euler, float depth = 0) {
        GameObject& g = CreateObject(name);
        g.transform().SetPositionAndRotation(position, math::Euler(euler));
        auto& cam = g.AddComponent<Camera>();
        cam.depth(depth);
        return cam;
    }

    // A 30 x 30 mirror plane whose material reads the reflection.
    MirrorReflection& MakeMirror(const std::string& name, Vector3 position, Vector3 euler) {
        GameObject& g = CreateObject(name);
        g.transform().SetPositionAndRotation(position, math::Euler(euler));
        // The plane primitive measures 10 x 10 units, so a scale of 3 along x and z gives the 30 x
        // 30 surface; y is the normal and stays at 1.
        g.transform().localScale({3, 1, 3});
        auto& renderer = g.AddComponent<MeshRenderer>();
        renderer.mesh(&Mesh::GetPrimitive(PrimitiveType::Plane));
        auto& material = engine().CreateAsset<Material>();
        // Setting even a null texture creates the property on the material. The mirror gives its
        // texture to materials that have this property, so without this line the material would be
        // passed over.
        material.SetTexture("_ReflectionTex", nullptr);
        renderer.sharedMaterial(&material);
        auto& mirror = g.AddComponent<MirrorReflection>();
        mirror.m_ReflectionTexture = texture;
        return mirror;
    }

    // Nesting 0 is a pass of one of the frame's own cameras, 1 a reflection rendered from within
    // such a pass, and 2 would be a reflection inside a reflection.
    int PassesAtNesting(int nesting) const {
        int n = 0;
        for (const auto& pass : render->nullBackend().passes()) n += pass.pass.nesting == nesting ? 1 : 0;
        return n;
    }

    RenderSystem* render = nullptr;
    RenderTexture* texture = nullptr;
};

TEST_F(MirrorReflectionTest, AFloorMirrorReflectsTheCameraPoseAndClipsAtTheMirrorPlane) {
    Camera& cam = MakeCamera("Main", {0, 2, -5}, {30, 0, 0});
    cam.fieldOfView(50);
    cam.nearClipPlane(0.5f);
    cam.farClipPlane(200);
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    // Reflection cameras are made while the mirror is being rendered, so there is nothing to find
    // before the first frame.
    Step();

    Camera* refl = mirror.FindReflectionCamera(cam);
    ASSERT_NE(refl, nullptr);
    ASSERT_TRUE(refl->hasCustomWorldToCamera());
    ASSERT_TRUE(refl->hasCustomProjection());

    // The reflection is taken in the plane y = 0.07 (the clip offset along the normal).
    const float plane = mirror.m_ClipPlaneOffset;
    // Inverting the view matrix gives the camera's pose in the world. In glm's column order,
    // column 3 holds its position and column 2 its backward axis.
    const Matrix4x4 camToWorld = glm::inverse(refl->worldToCameraMatrix());
    // Mirroring height h in a plane at height p gives 2p - h: the camera at 2 moves to 2 * 0.07 -
    // 2 = -1.86, while x and z stay.
    ExpectNear(Vector3(camToWorld[3]), {0, 2 * plane - 2, -5});
    const Vector3 forward = cam.transform().forward();
    // A pitch of 30 degrees makes forward.y about -0.5. The guard makes sure that the sign flip
    // checked next has something to flip; a level camera would pass without any reflection.
    ASSERT_LT(forward.y, -0.4f);
    ExpectNear(-Vector3(camToWorld[2]), {forward.x, -forward.y, forward.z});  // view looks down -Z

    // The settings of the rendering camera are copied.
    EXPECT_FLOAT_EQ(refl->fieldOfView(), 50);
    EXPECT_FLOAT_EQ(refl->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(refl->farClipPlane(), 200);
    EXPECT_FLOAT_EQ(refl->aspect(), cam.aspect());
    EXPECT_EQ(refl->targetTexture(), texture);
    // ~16 has every bit set but bit 4, so objects on layer 4 are left out of the reflection.
    EXPECT_EQ(refl->cullingMask(), ~16);

    // Only the near plane changes: the rows giving x, y and w are those of the camera's projection.
    const Matrix4x4 p = refl->projectionMatrix(), q = cam.projectionMatrix();
    // glm takes the column first and then the row. Row 2 is skipped because it yields the depth,
    // the one output that the oblique near plane alters.
    for (int col = 0; col < 4; ++col)
        for (int row : {0, 1, 3}) EXPECT_NEAR(p[col][row], q[col][row], 1e-5f) << col << "," << row;

    // Points of the mirror plane lie on the near plane of the reflection camera.
    for (float x : {-2.0f, 0.0f, 3.0f})
        for (float z : {0.0f, 2.0f, 6.0f})
            EXPECT_NEAR(Ndc(*refl, {x, plane, z}).z, -1.0f, 2e-4f) << x << "," << z;
    // What stands on the floor is in the reflection; what lies under it is clipped.
    const Vector3 above = Ndc(*refl, {0, 1, 3});
    // Normalised depth runs from -1 at the near plane to 1 at the far plane. Tilting the near
    // plane shifts the far plane as well, so the upper bound is checked too: a point 1 unit above
    // the floor must not be cut off at the back.
    EXPECT_GT(above.z, -1.0f);
    EXPECT_LT(above.z, 1.0f);
    EXPECT_LT(Ndc(*refl, {0, -1, 3}).z, -1.0f);
}

TEST_F(MirrorReflectionTest, AWallMirrorReflectsAcrossItsPlane) {
    Camera& cam = MakeCamera("Main", {0, 1, 0}, {0, 90, 0});
    // Turning the plane 90 degrees about z points its normal along -x, so the mirror at x = 3
    // faces the camera at x = 0, which looks along +x.
    MirrorReflection& mirror = MakeMirror("Wall", {3, 0, 0}, {0, 0, 90});
    // Without an offset the reflection plane is exactly x = 3 and the expected numbers come out
    // whole.
    mirror.m_ClipPlaneOffset = 0;
    ExpectNear(mirror.transform().up(), {-1, 0, 0});
    ExpectNear(cam.transform().forward(), {1, 0, 0});
    Step();

    Camera* refl = mirror.FindReflectionCamera(cam);
    ASSERT_NE(refl, nullptr);
    const Matrix4x4 camToWorld = glm::inverse(refl->worldToCameraMatrix());
    // The camera's x of 0 becomes 2 * 3 - 0 = 6, behind the wall, and it looks back along -x.
    ExpectNear(Vector3(camToWorld[3]), {6, 1, 0});
    ExpectNear(-Vector3(camToWorld[2]), {-1, 0, 0});
    // A world point maps where the camera sees its mirror image: (x, y, z) -> (6 - x, y, z).
    const Vector3 seen = Vector3(refl->worldToCameraMatrix() * Vector4(1, 2, 0.5f, 1));
    // The point at x = 1 has its mirror image at x = 6 - 1 = 5. Both give the same camera-space
    // coordinates, so the reflected view reverses handedness, and with it the winding of
    // triangles; this is why culling has to be inverted for the pass.
    const Vector3 image = Vector3(cam.worldToCameraMatrix() * Vector4(5, 2, 0.5f, 1));
    ExpectNear(seen, image);
    for (float y : {-1.0f, 1.0f, 2.0f})
        for (float z : {-1.0f, 0.0f, 1.5f}) EXPECT_NEAR(Ndc(*refl, {3, y, z}).z, -1.0f, 2e-4f);
}

TEST_F(MirrorReflectionTest,
       TheReflectionIsRenderedIntoTheTextureWithCullingInvertedAndHandedToTheMaterials) {
    // Pitch, yaw and roll are all non-zero and all different, so the angles checked at the end
    // show which were kept and which was dropped.
    Camera& cam = MakeCamera("Main", {0, 2, -5}, {30, 20, 10});
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    auto& renderer = *mirror.gameObject().GetComponent<MeshRenderer>();
    Material& reads = *renderer.sharedMaterial();
    auto& plain = engine().CreateAsset<Material>();
    // The second material lacks the reflection property; the mirror must neither fail on it nor
    // add the property.
    renderer.sharedMaterials({&reads, &plain});
    Step();

    EXPECT_EQ(reads.GetTexture("_ReflectionTex"), texture);
    EXPECT_FALSE(plain.HasProperty("_ReflectionTex"));
    // Inverted culling and the inside-rendering flag are global state. Left set, the first would
    // turn the faces of later passes inside out, and the second would keep every mirror from
    // rendering.
    EXPECT_FALSE(GL::invertCulling());
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);

    Camera* refl = mirror.FindReflectionCamera(cam);
    ASSERT_NE(refl, nullptr);
    // Without this flag the loop would also pass when no reflection had been rendered at all.
    bool sawReflection = false;
    for (const auto& pass : render->nullBackend().passes()) {
        if (pass.pass.camera == refl) {
            sawReflection = true;
            EXPECT_EQ(pass.pass.target, texture);
            EXPECT_TRUE(pass.pass.invertCulling);
            EXPECT_EQ(pass.pass.nesting, 1);
        } else {
            EXPECT_FALSE(pass.pass.invertCulling);
        }
    }
    EXPECT_TRUE(sawReflection);

    // Pitch dropped, yaw and roll kept; left at the rendering camera's position afterwards.
    const Vector3 euler = refl->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 20, 1e-3f);
    EXPECT_NEAR(euler.z, 10, 1e-3f);
    // The mirrored pose lives in the custom view matrix, so the transform can go back to the real
    // camera's position without changing what was rendered.
    ExpectNear(refl->transform().position(), cam.transform().position());
}

TEST_F(MirrorReflectionTest, TwoMirrorsFacingEachOtherNeverNest) {
    // The camera looks level from height 2, midway between the floor at 0 and the ceiling at 4, so
    // it sees both. The ceiling is turned 180 degrees about x to make its normal point down.
    Camera& cam = MakeCamera("Main", {0, 2, -8}, {0, 0, 0});
    MirrorReflection& floor = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    MirrorReflection& ceiling = MakeMirror("Ceiling", {0, 4, 0}, {180, 0, 0});
    Step();

    Camera* floorRefl = floor.FindReflectionCamera(cam);
    Camera* ceilingRefl = ceiling.FindReflectionCamera(cam);
    ASSERT_NE(floorRefl, nullptr);
    ASSERT_NE(ceilingRefl, nullptr);
    // Each mirror was seen inside the other's reflection, and rendered nothing of its own there.
    auto* floorRenderer = floor.gameObject().GetComponent<MeshRenderer>();
    auto* ceilingRenderer = ceiling.gameObject().GetComponent<MeshRenderer>();
    // Drawing the other mirror is what would set off a nested reflection, so these counts prove
    // that the case really came up.
    EXPECT_GE(render->nullBackend().CountDraws(ceilingRenderer, floorRefl), 1);
    EXPECT_GE(render->nullBackend().CountDraws(floorRenderer, ceilingRefl), 1);
    // Entries are kept per rendering camera. A second one would mean that a mirror had made a
    // camera for the other mirror's reflection camera.
    EXPECT_EQ(floor.m_ReflectionCameras.size(), 1u);
    EXPECT_EQ(ceiling.m_ReflectionCameras.size(), 1u);
    // One pass for the main camera and one reflection for each of the two mirrors, with nothing
    // deeper.
    EXPECT_EQ(PassesAtNesting(0), 1);
    EXPECT_EQ(PassesAtNesting(1), 2);
    EXPECT_EQ(PassesAtNesting(2), 0);

    // Further frames reuse the existing reflection cameras instead of adding to them.
    Step(3);
    EXPECT_EQ(floor.m_ReflectionCameras.size(), 1u);
    EXPECT_EQ(ceiling.m_ReflectionCameras.size(), 1u);
}

TEST_F(MirrorReflectionTest, EachCameraGetsItsOwnHiddenReflectionCamera) {
    Camera& a = MakeCamera("A", {0, 2, -5}, {30, 0, 0});
    auto& sky = engine().CreateAsset<Material>();
    // A has a sky box and B has none, which covers both ways in which the sky settings are carried
    // over.
    a.gameObject().AddComponent<Skybox>().material(&sky);
    Camera& b = MakeCamera("B", {1, 3, -6}, {35, 5, 0}, 1);
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    Step();

    ASSERT_EQ(mirror.m_ReflectionCameras.size(), 2u);
    Camera* ra = mirror.FindReflectionCamera(a);
    Camera* rb = mirror.FindReflectionCamera(b);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    // The name joins the mirror's instance id with that of the rendering camera, so each pair gets
    // a name of its own.
    const std::string prefix = "Mirror Refl Camera id" + std::to_string(mirror.GetInstanceID()) + " for ";
    EXPECT_EQ(ra->gameObject().name(), prefix + std::to_string(a.GetInstanceID()));
    EXPECT_EQ(rb->gameObject().name(), prefix + std::to_string(b.GetInstanceID()));
    for (Camera* r : {ra, rb}) {
        // A disabled camera is not rendered by the frame loop; the mirror renders it explicitly
        // when needed.
        EXPECT_FALSE(r->enabled());
        EXPECT_EQ(r->transform().parent(), &mirror.transform());
        EXPECT_TRUE(HasAny(r->gameObject().hideFlags(), HideFlags::HideInHierarchy));
        EXPECT_NE(r->gameObject().GetComponent<FlareLayer>(), nullptr);
    }
    // The sky of a camera that clears to a sky box is copied; a camera without one turns it off.
    EXPECT_TRUE(ra->gameObject().GetComponent<Skybox>()->enabled());
    EXPECT_EQ(ra->gameObject().GetComponent<Skybox>()->material(), &sky);
    EXPECT_FALSE(rb->gameObject().GetComponent<Skybox>()->enabled());

    // Reflection cameras are never in the frame's camera list.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(MirrorReflectionTest, DisablingRemovesTheReflectionCamerasAndRenderingAgainMakesNewOnes) {
    Camera& cam = MakeCamera("Main", {0, 2, -5}, {30, 0, 0});
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    Step();
    // Held through Ref because a Ref reads as null once its object is destroyed, whereas a raw
    // pointer would dangle. The id is saved as a plain number because the camera cannot be asked
    // for it later.
    Ref<Camera> first = mirror.FindReflectionCamera(cam);
    ASSERT_NE(first.get(), nullptr);
    Ref<GameObject> firstObject = &first->gameObject();
    const int firstId = first->GetInstanceID();

    mirror.enabled(false);
    // No frame passes between disabling and these checks: outside rendering, the cameras are
    // removed at once.
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(firstObject.get(), nullptr);
    EXPECT_TRUE(mirror.m_ReflectionCameras.empty());
    EXPECT_EQ(mirror.transform().childCount(), 0);
    EXPECT_EQ(mirror.m_ReflectionTexture.get(), texture);  // the texture is left alone
    Step();
    EXPECT_TRUE(mirror.m_ReflectionCameras.empty());

    mirror.enabled(true);
    Step();
    Camera* second = mirror.FindReflectionCamera(cam);
    ASSERT_NE(second, nullptr);
    // Ids are compared rather than addresses, since a new camera may be given the memory of the
    // old one.
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(mirror.transform().childCount(), 1);
}

TEST_F(MirrorReflectionTest, AMirrorTurnedOffInsideItsOwnReflectionLetsGoAtTheEndOfTheFrame) {
    Camera& cam = MakeCamera("Main", {0, 2, -5}, {30, 0, 0});
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    GameObject& box = CreateObject("Box");
    // The box stands on the floor in view of both the main camera and its reflection. The
    // reflection pass therefore reaches the trap, which disables the mirror while its own camera
    // is rendering.
    box.transform().position({0, 1, 3});
    box.AddComponent<MeshRenderer>().mesh(&Mesh::GetPrimitive(PrimitiveType::Cube));
    auto& trap = box.AddComponent<DisableMirrorInReflection>();
    trap.mirror = &mirror;
    trap.keep = &cam;
    Step();

    EXPECT_FALSE(mirror.enabled());
    EXPECT_TRUE(mirror.m_ReflectionCameras.empty());
    EXPECT_EQ(mirror.transform().childCount(), 0);
    // The reflection under way still finishes as a single pass. Its camera cannot be destroyed in
    // the middle of that pass, so the clean-up has to wait, but it is done by the end of the
    // frame.
    EXPECT_EQ(PassesAtNesting(1), 1);
    // Switching off midway must not skip the restoring of the global flags.
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);
    EXPECT_FALSE(GL::invertCulling());
}

TEST_F(MirrorReflectionTest, AReflectionCameraOfADestroyedCameraGoesWhenANewOneIsMade) {
    MakeCamera("Main", {0, 2, -5}, {30, 0, 0});
    Camera& passing = MakeCamera("Passing", {0, 3, -5}, {30, 0, 0}, 1);
    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 0}, {0, 0, 0});
    Step();
    ASSERT_EQ(mirror.m_ReflectionCameras.size(), 2u);
    Ref<Camera> orphan = mirror.FindReflectionCamera(passing);
    DestroyImmediate(passing.gameObject());
    Step();
    EXPECT_NE(orphan.get(), nullptr);  // nothing new was made yet

    // Making a reflection camera for a new rendering camera is the moment when entries of
    // destroyed cameras are swept out. The two left belong to Main and Next.
    MakeCamera("Next", {0, 3, -6}, {30, 0, 0}, 1);
    Step();
    EXPECT_EQ(orphan.get(), nullptr);
    EXPECT_EQ(mirror.m_ReflectionCameras.size(), 2u);
}

TEST_F(MirrorReflectionTest, NothingIsRenderedWithoutATextureARendererMaterialOrWhileAReflectionRenders) {
    Camera& cam = MakeCamera("Main", {0, 2, -5}, {30, 0, 0});
    MirrorReflection& noTexture = MakeMirror("NoTexture", {0, 0, 0}, {0, 0, 0});
    noTexture.m_ReflectionTexture = nullptr;
    MirrorReflection& noMaterial = MakeMirror("NoMaterial", {0, 0, 1}, {0, 0, 0});
    // This mirror has its texture but no material to hand it to, so a reflection would go unused.
    noMaterial.gameObject().GetComponent<MeshRenderer>()->sharedMaterials({});
    Step();
    EXPECT_TRUE(noTexture.m_ReflectionCameras.empty());
    EXPECT_TRUE(noMaterial.m_ReflectionCameras.empty());
    EXPECT_EQ(PassesAtNesting(1), 0);

    MirrorReflection& mirror = MakeMirror("Floor", {0, 0, 2}, {0, 0, 0});
    // Raising the flag by hand puts the mirror in the position of being drawn during another
    // mirror's reflection: it has to return early and leave the flag as it found it.
    MirrorReflection::s_InsideRendering = true;
    Step();
    EXPECT_EQ(mirror.FindReflectionCamera(cam), nullptr);
    EXPECT_TRUE(MirrorReflection::s_InsideRendering);  // not this mirror's flag to clear
}

TEST(MirrorReflectionProcessStateTest, EachEngineStartsOutsideAReflection) {
    Game::RegisterAllTypes(TypeRegistry::Global());
    // The flag is static and outlives an engine, so a value left behind by one engine would block
    // the mirrors of the next unless starting a new engine cleared it.
    MirrorReflection::s_InsideRendering = true;
    platform::testing::TestEngine fresh;
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);
}

}  // namespace
}  // namespace mirror_test
