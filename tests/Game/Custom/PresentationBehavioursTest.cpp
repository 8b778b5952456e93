/*
 * Runs small scene components inside a live engine and reads their effect back from the animators,
 * renderers, colliders, transforms and events they act on. Tests create objects, attach the
 * component under test, then either advance frames with Step or call the component directly. Where
 * settings or neighbouring components must be in place before the component wakes, the object is
 * created inactive, filled in and only then activated. Several tests also count log entries, so
 * that bad setups are shown to be tolerated without repeated warnings or errors.
 */
#include <gtest/gtest.h>

#include "Game/MeshCollectionBehaviour.h"
#include "Game/Utility/AnimatorParameterSetter.h"
#include "Game/Utility/AnimatorSpeedSetter.h"
#include "Game/Utility/BillBoard.h"
#include "Game/Utility/MaterialChanger.h"
#include "Game/Utility/MeshChanger.h"
#include "Game/Utility/OnBecameInvisibleEvent.h"
#include "Game/Utility/OnMouseDownEvent.h"
#include "Game/Utility/RagdollBehaviour.h"
#include "Game/Utility/RandomGameObjectActivator.h"
#include "Game/Utility/SelfDestruct.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "tests/Game/Custom/DroneCamFixture.h"

namespace {

using dronecam_test::ExpectNear;
using platform::Vector3;

class PresentationTest : public dronecam_test::DroneCamTest {};

// The label must turn against the camera's view direction, not towards its position. Only the
// camera's rotation changes between passes, so a label aimed at the camera's position would keep
// one forward vector and fail. With the identity view the camera looks along (0, 0, 1) and the
// label must face (0, 0, -1).
TEST_F(PresentationTest, BillBoardFacesTheViewerWhereverTheCameraLooks) {
    // The straight-down view has a horizontal up vector and the last one includes roll, so a label
    // built from world up would fail the check on up.
    const platform::Quaternion views[] = {platform::math::Identity(), platform::math::Euler(0, 135, 0),
                                          platform::math::Euler(90, 0, 0),  // straight down
                                          platform::math::Euler(-30, 60, 20)};
    platform::Camera& camera = MakeMainCamera();
    platform::GameObject& g = CreateObject("label");
    g.transform().position(Vector3(3, 1, 10));
    g.AddComponent<Game::Utility::BillBoard>();
    for (const auto& view : views) {
        camera.transform().rotation(view);
        Step();
        ExpectNear(g.transform().forward(), -camera.transform().forward());
        ExpectNear(g.transform().up(), camera.transform().up());
    }
}

TEST_F(PresentationTest, BillBoardFindsTheNextMainCameraWhenItsOwnIsGone) {
    platform::Camera& first = MakeMainCamera();
    platform::GameObject& g = CreateObject("label");
    g.AddComponent<Game::Utility::BillBoard>();
    Step();
    // Immediate destruction removes the camera before the next frame begins, so the following step
    // really runs without a main camera.
    platform::DestroyImmediate(first.gameObject());
    Step();  // no camera: nothing happens
    // The 90 degree yaw gives the new camera a different forward, so an orientation left over from
    // the first camera cannot satisfy the check.
    platform::Camera& second = MakeMainCamera(Vector3(0), platform::math::Euler(0, 90, 0));
    Step();
    ExpectNear(g.transform().forward(), -second.transform().forward());
}

class AnimatorSetterTest : public PresentationTest {
protected:
    // Gives the object an animator whose controller declares a parameter of each type the setter
    // can write. The unknown-name test expects exactly these five, so adding one here means
    // raising that count too.
    platform::Animator& MakeAnimator(platform::GameObject& g) {
        auto& controller = engine().CreateAsset<platform::AnimatorController>();
        controller.AddParameter("Fire", platform::AnimatorControllerParameterType::Trigger);
        controller.AddParameter("Reload", platform::AnimatorControllerParameterType::Trigger);
        controller.AddParameter("Speed", platform::AnimatorControllerParameterType::Float);
        controller.AddParameter("Count", platform::AnimatorControllerParameterType::Int);
        controller.AddParameter("Open", platform::AnimatorControllerParameterType::Bool);
        auto& animator = g.AddComponent<platform::Animator>();
        animator.controller(&controller);
        return animator;
    }
};

TEST_F(AnimatorSetterTest, SetsParametersByTheHashedName) {
    platform::GameObject& g = CreateInactive("unit");
    platform::Animator& animator = MakeAnimator(g);
    auto& setter = g.AddComponent<Game::Utility::AnimatorParameterSetter>();
    // The name is assigned while the object is inactive, so it is already there when the component
    // wakes on activation.
    setter.id = "Speed";
    g.SetActive(true);
    setter.SetFloat(2.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);

    // SetID redirects later calls to another parameter, which lets one setter component serve an
    // int, a bool and a trigger in turn.
    setter.SetID("Count");
    setter.SetInteger(4);
    EXPECT_EQ(animator.GetInteger("Count"), 4);
    setter.SetID("Open");
    setter.SetBool(true);
    EXPECT_TRUE(animator.GetBool("Open"));

    // Clearing first makes the warning count below cover the Reload trigger alone.
    log().Clear();
    setter.SetID("Reload");  // the name field keeps the old name
    setter.SetTrigger();
    EXPECT_EQ(log().Count(platform::LogLevel::Warning), 0u);  // a known trigger was fired
    // The name field and the hash may disagree after SetID: the field still says Speed while the
    // setter acts on Reload. Code that needs the current target must read the hash.
    EXPECT_EQ(setter.id, "Speed");
    EXPECT_EQ(setter.hashedID(), platform::Animator::StringToHash("Reload"));
}

TEST_F(AnimatorSetterTest, AnUnknownNameWarnsOnceAndChangesNothing) {
    platform::GameObject& g = CreateInactive("unit");
    platform::Animator& animator = MakeAnimator(g);
    auto& setter = g.AddComponent<Game::Utility::AnimatorParameterSetter>();
    setter.id = "Missing";
    g.SetActive(true);
    log().Clear();
    // Twenty failing calls must yield a single warning, so a wrong name used in every frame does
    // not flood the log.
    for (int i = 0; i < 20; ++i) setter.SetFloat(1.0f);
    EXPECT_EQ(log().Count(platform::LogLevel::Warning), 1u);
    // Writing to an unknown name must not add a parameter to the animator.
    EXPECT_EQ(animator.parameterCount(), 5);

    // Without an animator the calls must fall through without logging an error.
    platform::GameObject& lone = CreateObject("no animator");
    auto& orphan = lone.AddComponent<Game::Utility::AnimatorParameterSetter>();
    orphan.SetTrigger();
    orphan.SetFloat(1.0f);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(AnimatorSetterTest, SpeedSetterSetsThePlaybackSpeedOnEnable) {
    platform::GameObject& g = CreateInactive("unit");
    platform::Animator& animator = MakeAnimator(g);
    auto& setter = g.AddComponent<Game::Utility::AnimatorSpeedSetter>();
    // The configured speed is set before activation because it is applied on enable.
    setter._speed = Game::MultiOptionFloat(0.25f);
    g.SetActive(true);
    EXPECT_FLOAT_EQ(animator.speed(), 0.25f);
    setter.SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(animator.speed(), 3.0f);
    // The call without an argument goes back to the configured 0.25, which shows that SetSpeed(3)
    // changed the animator but not the stored option.
    setter.SetSpeed();
    EXPECT_FLOAT_EQ(animator.speed(), 0.25f);
}

TEST_F(PresentationTest, RagdollSwitchesLimbsAndLeavesInactiveOnesAlone) {
    platform::GameObject& root = CreateInactive("soldier");
    auto& rootCollider = root.AddComponent<platform::CapsuleCollider>();
    auto& agent = root.AddComponent<platform::NavMeshAgent>();
    auto& animator = root.AddComponent<platform::Animator>();
    auto& ragdoll = root.AddComponent<Game::Utility::RagdollBehaviour>();
    // Plain pointers to components owned by their game objects; they stay usable because no limb
    // is destroyed during the test.
    struct Limb {
        platform::BoxCollider* collider;
        platform::Rigidbody* body;
    };
    // Limbs start as kinematic triggers, the state they have while animation drives the body.
    // Enabling the ragdoll has to flip both flags, and disabling it has to restore them.
    auto makeLimb = [&](const char* name, platform::Transform& parent) {
        platform::GameObject& g = CreateObject(name, &parent);
        Limb limb{&g.AddComponent<platform::BoxCollider>(), &g.AddComponent<platform::Rigidbody>()};
        limb.collider->isTrigger(true);
        limb.body->isKinematic(true);
        return limb;
    };
    Limb spine = makeLimb("spine", root.transform());
    // The arm hangs below the spine rather than the root, so the ragdoll must search the whole
    // hierarchy and not just direct children.
    Limb arm = makeLimb("arm", spine.collider->transform());
    Limb hidden = makeLimb("hidden", root.transform());
    // Deactivated before the root wakes, so this limb is inactive both when the ragdoll wakes and
    // when it is switched.
    hidden.collider->gameObject().SetActive(false);
    root.SetActive(true);

    ragdoll.EnableRagdoll(true);
    // Agent, animator and root collider give way while physics moves the limbs; otherwise they
    // would compete for the same body.
    EXPECT_FALSE(agent.enabled());
    EXPECT_FALSE(animator.enabled());
    EXPECT_FALSE(rootCollider.enabled());
    EXPECT_TRUE(rootCollider.isTrigger());
    for (const Limb& l : {spine, arm}) {
        EXPECT_TRUE(l.collider->enabled());
        EXPECT_FALSE(l.collider->isTrigger());
        EXPECT_FALSE(l.body->isKinematic());
        EXPECT_EQ(l.body->collisionDetectionMode(), platform::CollisionDetectionMode::Continuous);
    }
    Step(3);  // the limbs are simulated

    ragdoll.DisableRagdoll();
    EXPECT_TRUE(agent.enabled());
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(rootCollider.enabled());
    EXPECT_FALSE(rootCollider.isTrigger());
    for (const Limb& l : {spine, arm}) {
        EXPECT_TRUE(l.collider->isTrigger());
        EXPECT_TRUE(l.body->isKinematic());
    }
    // The inactive limb was never touched.
    EXPECT_TRUE(hidden.collider->isTrigger());
    EXPECT_TRUE(hidden.body->isKinematic());
    // DisableRagdoll sets the trigger and kinematic flags to the values this limb began with, so
    // those two checks cannot tell an untouched limb from a restored one. The collision mode adds
    // evidence, since enabling sets Continuous.
    EXPECT_EQ(hidden.body->collisionDetectionMode(), platform::CollisionDetectionMode::Discrete);
}

TEST_F(PresentationTest, MaterialChangerWritesOnlyExistingSlots) {
    auto& oldMaterial = engine().CreateAsset<platform::Material>();
    auto& newMaterial = engine().CreateAsset<platform::Material>();
    // Fills every slot with the old material, so any slot holding the new one afterwards was
    // written by the changer.
    auto makeRenderer = [&](int slots) -> platform::MeshRenderer& {
        auto& r = CreateObject("r").AddComponent<platform::MeshRenderer>();
        r.sharedMaterials(std::vector<platform::Ref<platform::Material>>(std::size_t(slots), &oldMaterial));
        return r;
    };
    platform::MeshRenderer& one = makeRenderer(1);
    platform::MeshRenderer& two = makeRenderer(2);
    auto& changer = CreateObject("changer").AddComponent<Game::Utility::MaterialChanger>();
    // The null entry in the middle must be skipped without stopping the renderers after it.
    changer.renderers = {&one, nullptr, &two};
    changer.newMaterial = &newMaterial;
    changer.Change();  // no indexes: nothing changes
    EXPECT_EQ(two.sharedMaterials()[1].get(), &oldMaterial);

    // Each index is checked against each renderer's own slot count. With one slot, none of 1, -1
    // and 7 fits; with two slots, only 1 does. The array must not grow to make room for the
    // others.
    changer.indexes = {1, -1, 7};
    changer.Change();
    EXPECT_EQ(one.sharedMaterials().size(), 1u);
    EXPECT_EQ(one.sharedMaterials()[0].get(), &oldMaterial);
    EXPECT_EQ(two.sharedMaterials()[0].get(), &oldMaterial);
    EXPECT_EQ(two.sharedMaterials()[1].get(), &newMaterial);

    changer.indexes = {0};
    // A material passed as an argument is also stored, so newMaterial afterwards points to the
    // argument and later calls without one would use it.
    changer.Change(&oldMaterial);
    EXPECT_EQ(two.sharedMaterials()[0].get(), &oldMaterial);
    EXPECT_EQ(changer.newMaterial.get(), &oldMaterial);
}

TEST_F(PresentationTest, MeshChangerSwapsTheMeshAndSkipsAnEmptyCollection) {
    platform::GameObject& g = CreateInactive("prop");
    platform::GameObject& child = CreateObject("model", &g.transform());
    // The renderer sits on the child while the changer sits on the parent, so the reference has to
    // be found down the hierarchy on activation.
    auto& renderer = child.AddComponent<platform::MeshRenderer>();
    auto& changer = g.AddComponent<Game::Utility::MeshChanger>();
    g.SetActive(true);
    // An assertion rather than an expectation, because the rest of the test means nothing if the
    // changer holds another renderer.
    ASSERT_EQ(changer.meshFilter.get(), &renderer);
    platform::Mesh& cube = platform::Mesh::GetPrimitive(platform::PrimitiveType::Cube);
    platform::Mesh& sphere = platform::Mesh::GetPrimitive(platform::PrimitiveType::Sphere);
    changer.Change(&cube);
    EXPECT_EQ(renderer.sharedMesh(), &cube);

    auto& meshes = g.AddComponent<Game::MeshCollectionBehaviour>();
    changer.ChangeRandom(&meshes);  // empty: unchanged
    changer.ChangeRandom(nullptr);
    EXPECT_EQ(renderer.sharedMesh(), &cube);
    // With a single item the random choice has one possible outcome, which makes the result
    // predictable.
    meshes.collection().items().push_back(&sphere);
    changer.ChangeRandom(&meshes);
    EXPECT_EQ(renderer.sharedMesh(), &sphere);
}

TEST_F(PresentationTest, RandomActivatorPicksOneAndToleratesAnEmptyList) {
    auto& activator = CreateObject("activator").AddComponent<Game::Utility::RandomGameObjectActivator>();
    // Both calls run before any list is assigned; the error count at the end covers them as well.
    activator.EnableRandom();
    activator.DisableRandom();
    platform::GameObject& a = CreateObject("a");
    platform::GameObject& b = CreateObject("b");
    activator.gameObjects = {&a, &b};
    // Switching both off first means the later sum counts just what EnableRandom activated: 1
    // whichever object is drawn.
    activator.DisableAll();
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    activator.EnableRandom();
    EXPECT_EQ(int(a.activeSelf()) + int(b.activeSelf()), 1);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0u);
}

// The frame counts bracket the delay: the object still exists after 20 frames and is gone after
// 26. A request made 10 frames later would fall due after frame 30 at the earliest, so the
// destruction seen here must come from the first request, which the second neither cancels nor
// postpones.
TEST_F(PresentationTest, SelfDestructDestroysAfterTheFirstScheduledDelay) {
    platform::GameObject& g = CreateInactive("shell");
    auto& destruct = g.AddComponent<Game::Utility::SelfDestruct>();
    destruct._delay = 0.5f;
    // The handle reads as null once the object is destroyed, whereas the plain reference g must
    // not be used after that point.
    platform::Ref<platform::GameObject> handle(&g);
    g.SetActive(true);  // first destroy step scheduled
    Step(10);
    destruct.Descruct();  // a second one, due later
    Step(10);
    ASSERT_NE(handle.get(), nullptr);
    Step(6);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(PresentationTest, SelfDestructDisableDeactivatesWithoutDestroying) {
    platform::GameObject& g = CreateObject("shell");
    auto& destruct = g.AddComponent<Game::Utility::SelfDestruct>();
    destruct.Disable();
    EXPECT_FALSE(g.activeSelf());
    platform::Ref<platform::GameObject> handle(&g);
    // A long wait shows that deactivation does not end in a later destruction.
    Step(100);
    EXPECT_NE(handle.get(), nullptr);
}

TEST_F(PresentationTest, InvisibilityFiresWhenTheObjectLeavesTheView) {
    platform::Camera& camera = MakeMainCamera();
    platform::GameObject& g = CreateObject("enemy");
    g.transform().position(Vector3(0, 0, 10));
    g.AddComponent<platform::MeshRenderer>().mesh(
        &platform::Mesh::GetPrimitive(platform::PrimitiveType::Cube));
    auto& relay = g.AddComponent<Game::Utility::OnBecameInvisibleEvent>();
    int fired = 0;
    relay.onTrue.AddListener([&] { ++fired; });
    // Coming into view must not fire the event, so the count is still 0 after the first frames.
    Step(2);
    EXPECT_EQ(fired, 0);
    camera.transform().rotation(platform::math::Euler(0, 180, 0));
    // Two frames out of view raise the count by just one: the event marks the change, not each
    // frame spent unseen.
    Step(2);
    EXPECT_EQ(fired, 1);
    // The object has to be seen again before it can leave the view a second time.
    camera.transform().rotation(platform::math::Identity());
    Step(2);
    camera.transform().rotation(platform::math::Euler(0, 180, 0));
    Step(2);
    EXPECT_EQ(fired, 2);
}

// Front and behind lie on the same line through the screen centre, at depths 10 and 20, so a tap
// there must reach the nearer collider alone. The third target is 30 units to the side and must
// not react.
TEST_F(PresentationTest, MouseDownFiresOnlyForATapOnTheObjectsCollider) {
    MakeMainCamera();
    auto makeTarget = [&](const char* name, Vector3 at) -> Game::Utility::OnMouseDownEvent& {
        platform::GameObject& g = CreateObject(name);
        g.transform().position(at);
        g.AddComponent<platform::BoxCollider>().size(Vector3(2, 2, 2));
        return g.AddComponent<Game::Utility::OnMouseDownEvent>();
    };
    auto& front = makeTarget("front", Vector3(0, 0, 10));
    auto& behind = makeTarget("behind", Vector3(0, 0, 20));
    auto& aside = makeTarget("aside", Vector3(30, 0, 10));
    int frontHits = 0, behindHits = 0, asideHits = 0;
    front.onMousDown.AddListener([&] { ++frontHits; });
    behind.onMousDown.AddListener([&] { ++behindHits; });
    aside.onMousDown.AddListener([&] { ++asideHits; });
    Step();

    input.ClickAt(glm::vec2(platform::Screen::width() / 2.0f, platform::Screen::height() / 2.0f));
    Step();
    EXPECT_EQ(frontHits, 1);
    EXPECT_EQ(behindHits, 0);  // hidden behind the first
    EXPECT_EQ(asideHits, 0);
    Step(3);  // no press, no event
    EXPECT_EQ(frontHits, 1);

    input.ClickAt(glm::vec2(5, 5));  // empty corner
    Step();
    // The sum still being 1 shows that the tap in the corner reached none of the three.
    EXPECT_EQ(frontHits + behindHits + asideHits, 1);
}

}  // namespace
