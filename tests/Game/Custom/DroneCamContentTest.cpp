// The lock-on, drone camera and presentation types authored in a scene file: fields load under their
// names and the bindable operations are reachable from an event, with their argument kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/Custom/DroneCameraController.h"
#include "Game/Custom/MissileTargetLocker.h"
#include "Game/Movement/Move.h"
#include "Game/Utility/AnimatorParameterSetter.h"
#include "Game/Utility/CameraPathValueSetter.h"
#include "Game/Utility/OnMouseDownEvent.h"
#include "Game/Utility/RagdollBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vcam/CameraRecomposer.h"
#include "tests/Game/Custom/DroneCamFixture.h"

namespace {

// Loads the authored scene in its constructor. The base constructor has run by then, so the types
// are registered and the systems installed before the scene needs them.
class DroneCamContentTest : public dronecam_test::DroneCamTest {
protected:
    DroneCamContentTest() {
        std::string root = "tests/fixtures/dronecam";
        // The fixture path is relative to the source directory, which is the working directory
        // unless DS_SOURCE_DIR names another.
        if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
        auto& manager = platform::SceneManager::Install(engine(), root);
        scene = manager.LoadScene(0);
    }

    platform::Scene* scene = nullptr;
};

TEST_F(DroneCamContentTest, FieldsLoadAndEventsReachTheOperations) {
    // Nothing below makes sense without the scene, so a failed load ends the test here.
    ASSERT_NE(scene, nullptr);
    auto* controller = engine().FindObjectOfType<Game::Custom::DroneCameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->aimSpeed, 0.25f);
    EXPECT_TRUE(controller->tiltRange.enabled);
    // y is the upper end of the tilt range.
    EXPECT_FLOAT_EQ(controller->tiltRange.y(), 60.0f);
    auto* locker = engine().FindObjectOfType<Game::Custom::MissileTargetLocker>();
    ASSERT_NE(locker, nullptr);
    EXPECT_EQ(locker->maxSearchableTargets, 8);
    EXPECT_FALSE(locker->rayCast.enabled);
    auto* move = engine().FindObjectOfType<Game::Movement::Move>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->m_axis, Game::Axis::Z_Negative);
    auto* setter = engine().FindObjectOfType<Game::Utility::CameraPathValueSetter>();
    auto* parameters = engine().FindObjectOfType<Game::Utility::AnimatorParameterSetter>();
    // The hash already matches the authored name before any event has run, which gives the later
    // change to "Jump" a starting point.
    EXPECT_EQ(parameters->hashedID(), platform::Animator::StringToHash("Run"));

    Step();
    // Ten up and thirty ahead: the target has to fall inside the search volume the scene gives the
    // locker.
    CreateTarget(platform::Vector3(0, 10, 30));
    Step(2);
    EXPECT_TRUE(locker->isAnyTargetInRange());

    auto* button = engine().FindObjectOfType<Game::Utility::OnMouseDownEvent>();
    ASSERT_NE(button, nullptr);
    // Invoked directly, without a simulated click. This one event carries all the bindings, and
    // each check below reads the effect of one of them.
    button->onMousDown.Invoke();
    EXPECT_FLOAT_EQ(controller->zoom, 2.0f);
    EXPECT_FLOAT_EQ(setter->m_value, 3.0f);
    EXPECT_FLOAT_EQ(controller->cameraRecomposer->dutch(), 15.0f);
    EXPECT_EQ(parameters->hashedID(), platform::Animator::StringToHash("Jump"));
    // The event replaced the hash only; the authored name stays as it was.
    EXPECT_EQ(parameters->id, "Run");
    auto* ragdoll = engine().FindObjectOfType<Game::Utility::RagdollBehaviour>();
    ASSERT_NE(ragdoll->hips.get(), nullptr);
    // The hips collider must have stopped being a trigger.
    EXPECT_FALSE(ragdoll->hips->gameObject().GetComponent<platform::BoxCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(parameters->animator()->speed(), 0.5f);
    // One more frame has to run with everything the event changed.
    Step();
}

}  // namespace
