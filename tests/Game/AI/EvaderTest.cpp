/*
 * Checks that a detector reports one entry and then stays quiet until it is rearmed, and that the
 * AI and physics-event types are registered with the right names, bases and methods. The detector
 * tests share a trigger box at the origin and a counter fed by its event. Kinematic spheres are
 * created outside the box and moved in by setting their transforms, with engine steps in between
 * so that physics can notice the entry. The registry test needs no engine and uses only the global
 * type registry.
 */
#include <gtest/gtest.h>

#include "Game/AI/Evader.h"
#include "Game/AI/EvaderDetector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/Game/AI/AISceneFixture.h"

namespace {

using Game::AI::EvaderDetector;
using platform::GameObject;

// The zone is a 4 x 4 x 4 box centred on the origin, so it reaches from -2 to 2 on each axis.
// CreateAt returns it inactive, and it is activated only once the trigger, the detector and the
// listener are in place.
class EvaderDetectorTest : public ai_test::AIScene {
protected:
    EvaderDetectorTest() {
        GameObject& zone = CreateAt("zone", {0, 0, 0});
        auto& box = zone.AddComponent<platform::BoxCollider>();
        box.size({4, 4, 4});
        box.isTrigger(true);
        detector = &zone.AddComponent<EvaderDetector>();
        detector->onDetected.AddListener([this] { ++detections; });
        zone.SetActive(true);
    }

    // Pass a start position outside the zone: the tests count entries, so a body has to begin
    // outside and be moved in.
    GameObject& Incoming(const char* name, const platform::Vector3& from) {
        GameObject& g = CreateAt(name, from);
        g.AddComponent<platform::SphereCollider>();
        g.AddComponent<platform::Rigidbody>().isKinematic(true);
        g.SetActive(true);
        return g;
    }

    EvaderDetector* detector = nullptr;
    int detections = 0;
};

TEST_F(EvaderDetectorTest, ReportsTheFirstEntryOnlyUntilRearmed) {
    GameObject& first = Incoming("first", {20, 0, 0});
    GameObject& second = Incoming("second", {-20, 0, 0});
    GameObject& third = Incoming("third", {0, 0, 20});
    // Lets physics see all three bodies outside, 20 units from the centre, before any of them
    // moves.
    Step();
    first.transform().position({0, 0, 0});
    Step(3);
    EXPECT_EQ(detections, 1);
    EXPECT_FALSE(detector->canTrigger);

    // The detector is disarmed by now, so this entry goes uncounted.
    second.transform().position({0.5f, 0, 0});
    Step(2);
    EXPECT_EQ(detections, 1);

    detector->SetCanTriggerStatus(true);
    Step(2);
    EXPECT_EQ(detections, 1);  // those already inside do not enter again
    third.transform().position({0, 0.5f, 0});
    Step();
    EXPECT_EQ(detections, 2);
}

// An entry that fails the filter must not use up the single detection: the bird leaves canTrigger
// true, so the missile arriving after it is still counted.
TEST_F(EvaderDetectorTest, TheFilterStillApplies) {
    detector->targetTag = Game::OptionalString("Missile");
    GameObject& bird = Incoming("bird", {20, 0, 0});
    GameObject& missile = Incoming("missile", {-20, 0, 0});
    missile.tag("Missile");
    bird.transform().position({0, 0, 0});
    Step(2);
    EXPECT_EQ(detections, 0);
    EXPECT_TRUE(detector->canTrigger);
    missile.transform().position({0.5f, 0, 0});
    Step();
    EXPECT_EQ(detections, 1);
}

// The registry is global and the AIScene fixture registers the same types, so these calls can run
// more than once in a process.
TEST(AITypes, AreRegisteredUnderTheirFullNamesAndMenus) {
    auto& registry = platform::TypeRegistry::Global();
    platform::RegisterCoreTypes(registry);
    Game::AI::RegisterAITypes(registry);
    struct Expected {
        const char* name;
        const char* menu;
        const char* base;
    };
    for (const Expected& e :
         {Expected{"Game.AI.Navigator", "Game/AI/Navigator", "Behaviour"},
          Expected{"Game.AI.AIFollower", "Game/AI/Follower", "Game.AI.Navigator"},
          Expected{"Game.AI.TargetSearcher", "Game/AI/Target Searcher", "Behaviour"},
          Expected{"Game.AI.EvaderDetector", "", "Game.PhysicsSystem.TriggerBehaviour"},
          Expected{"Evader", "", "Behaviour"},
          Expected{"Game.PhysicsSystem.TriggerBehaviourEvents", "Game/Physics/Trigger Behaviour",
                   "Game.PhysicsSystem.TriggerBehaviour"},
          Expected{"Game.PhysicsSystem.CollissionBehaviourEvents", "Game/Physics/Collision Behaviour",
                   "Game.PhysicsSystem.CollissionBehaviour"},
          Expected{"PowerUp", "", "Behaviour"}}) {
        const platform::TypeInfo* info = registry.Find(e.name);
        // A missing type ends the test here, before info is dereferenced; the later mismatches are
        // only recorded, and the streamed name tells which row failed.
        ASSERT_NE(info, nullptr) << e.name;
        EXPECT_EQ(info->menuPath, e.menu) << e.name;
        ASSERT_NE(info->base, nullptr) << e.name;
        EXPECT_EQ(info->base->fullName, e.base) << e.name;
        EXPECT_FALSE(info->isAbstract()) << e.name;
    }
    // The table above names two of these as bases of concrete types. The spelling "Collission" is
    // part of the registered name, so lookups must use it too.
    for (const char* abstract :
         {"Game.PhysicsSystem.ColliderInteractionBehaviour", "Game.PhysicsSystem.TriggerBehaviour",
          "Game.PhysicsSystem.CollissionBehaviour"}) {
        const platform::TypeInfo* info = registry.Find(abstract);
        ASSERT_NE(info, nullptr) << abstract;
        EXPECT_TRUE(info->isAbstract()) << abstract;
    }
    // The table loop has already asserted that this type exists. Methods are looked up by name and
    // argument kind together, since SetDestination comes in a Vector3 form and an object form.
    const platform::TypeInfo* follower = registry.Find("Game.AI.AIFollower");
    EXPECT_NE(follower->FindMethod("Stop", platform::ArgKind::None), nullptr);
    EXPECT_NE(follower->FindMethod("SetDestination", platform::ArgKind::Vector3), nullptr);
    EXPECT_NE(follower->FindMethod("SetDestination", platform::ArgKind::Object), nullptr);
    EXPECT_NE(follower->FindMethod("Follow", platform::ArgKind::Object), nullptr);
    EXPECT_NE(
        registry.Find("Game.AI.EvaderDetector")->FindMethod("SetCanTriggerStatus", platform::ArgKind::Bool),
        nullptr);
}

}  // namespace
