/*
 * Loads an authored AI scene and checks that component fields hold the expected settings and that
 * the components then act on them as the engine steps. A new fixture is built for each test, so
 * each one gets its own engine and its own load of the scene. The tests look up components by type
 * and objects by name, step the engine, and read the outcome from the component and from objects
 * it affects, such as the lamp.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/AI/AIFollower.h"
#include "Game/AI/EvaderDetector.h"
#include "Game/AI/TargetSearcher.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "tests/Game/AI/AISceneFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

template <class T>
T* Find(platform::Engine& engine) {
    return engine.FindObjectOfType<T>();
}

// The first match is kept: once it is found the callback returns false to end the visit. The
// result is null when no object has the name.
GameObject* Named(platform::Engine& engine, const std::string& name) {
    GameObject* found = nullptr;
    engine.VisitLoadedObjects(true, [&](GameObject& g) {
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

// The AI components authored in a scene file: their fields load under their names and work together.
class AIContentTest : public ai_test::AIScene {
protected:
    // The AIScene constructor has already registered the engine and AI types, but not AimPoint,
    // which exists only for tests. Its name has to be known before LoadScene reads the scene.
    AIContentTest() {
        platform::TypeRegistry::Global().Register<ai_test::AimPoint, platform::Behaviour>("Test.AimPoint");
        std::string root = "tests/fixtures/game/ai";
        // With DS_SOURCE_DIR=/src the root becomes /src/tests/fixtures/game/ai; without it the
        // path is relative to the working directory.
        if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
        auto& manager = platform::SceneManager::Install(engine(), root);
        scene = manager.LoadScene(1);
    }
    // Each test asserts this itself, because gtest's ASSERT macros cannot be used in a
    // constructor.
    platform::Scene* scene = nullptr;
};

TEST_F(AIContentTest, TheTurretFindsItsTargetWithTheAuthoredSettings) {
    ASSERT_NE(scene, nullptr);
    auto* searcher = Find<Game::AI::TargetSearcher>(engine());
    ASSERT_NE(searcher, nullptr);
    EXPECT_EQ(searcher->_targetDetectionRadius, 40.0f);
    EXPECT_EQ(searcher->maxSearchableTargets, 8);
    EXPECT_EQ(searcher->rayCast.value.m_queryTriggerInteraction, platform::QueryTriggerInteraction::Ignore);
    // 1280 is 256 + 1024, bits 8 and 10, which are the fixture's kTargetLayer and kWallLayer.
    EXPECT_EQ(searcher->rayCast.value.m_layerMask.value, 1280);
    Step();
    ASSERT_TRUE(searcher->isAnyTargetInRange());
    EXPECT_EQ(searcher->targetPosition(), Vector3(0, 1, 10));
    EXPECT_EQ(Named(engine(), "Aim")->transform().position(), Vector3(0, 1, 10));
}

TEST_F(AIContentTest, TheDetectorFiltersAndSwitchesTheLampOffOnce) {
    ASSERT_NE(scene, nullptr);
    GameObject* lamp = Named(engine(), "Lamp");
    auto* detector = Find<Game::AI::EvaderDetector>(engine());
    ASSERT_NE(detector, nullptr);
    EXPECT_TRUE(detector->targetTag.enabled);
    EXPECT_EQ(detector->targetTag.value, "Missile");
    EXPECT_EQ(detector->targetLayer.value.value, 512);

    // Layer 9 is bit 512, the detector's layer mask, and the tag set next is the one it asks for,
    // so the missile meets both conditions.
    GameObject& missile = CreateAt("missile", {60, 0, 0}, 9);
    missile.tag("Missile");
    missile.AddComponent<platform::SphereCollider>();
    missile.AddComponent<platform::Rigidbody>().isKinematic(true);
    missile.SetActive(true);
    Step();
    missile.transform().position({30, 0, 0});
    Step();
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(detector->canTrigger);
}

TEST_F(AIContentTest, TheWalkerFollowsBehindItsTargetAndReportsItsArrival) {
    ASSERT_NE(scene, nullptr);
    auto* follower = Find<Game::AI::AIFollower>(engine());
    ASSERT_NE(follower, nullptr);
    GameObject* lamp = Named(engine(), "Lamp");
    // Switched off first, so that finding it active at the end shows that the arrival turned it
    // on.
    lamp->SetActive(false);
    Step();  // the state is checked before the first destination is set
    EXPECT_FALSE(follower->isMoving());
    Step();
    EXPECT_TRUE(follower->isMoving());
    EXPECT_NEAR(follower->navMeshAgent()->destination().z, -2.0f, 1e-3f);
    StepSeconds(8.0);
    EXPECT_FALSE(follower->isMoving());
    EXPECT_TRUE(lamp->activeSelf());
    const Vector3 at = follower->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.2f);
    EXPECT_NEAR(at.z, -2.0f, 0.2f);
}

}  // namespace
