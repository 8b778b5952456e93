/*
 * Checks two components that turn physics contacts into enter, stay and exit events after passing
 * the other collider through a filter: an on/off switch, an optional tag and an optional layer
 * mask. A table of cases calls the filter directly, without stepping the physics. The later
 * fixtures place a trigger volume or a solid floor, move or drop objects into contact, step the
 * engine and count the events raised.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Game/PhysicsSystem/CollissionBehaviourEvents.h"
#include "Game/PhysicsSystem/TriggerBehaviourEvents.h"
#include "tests/Game/PhysicsSystem/PhysicsSceneFixture.h"

namespace {

using Game::PhysicsSystem::CollissionBehaviourEvents;
using Game::PhysicsSystem::TriggerBehaviourEvents;
using platform::GameObject;
using platform::Vector3;

// Counts what a leaf's events raised.
struct Counts {
    int enter = 0, stay = 0, exit = 0;
    // A template, so that the trigger and the collision component can share it; both have events
    // with these three names.
    template <class Events>
    void Listen(Events& e) {
        // The listeners capture this object's address, so it must not move or go away while the
        // events can still fire. The fixtures hold it as a member for that reason.
        e.onEnter.AddListener([this] { ++enter; });
        e.onStay.AddListener([this] { ++stay; });
        e.onExit.AddListener([this] { ++exit; });
    }
};

struct FilterCase {
    const char* name;
    bool canTrigger;
    bool tagOn;
    bool layerOn;
    // A set of bits, while otherLayer is a plain index: 1 << 8 accepts layer 8 and rejects layer
    // 9.
    int mask;
    const char* otherTag;
    int otherLayer;
    bool expected;
};

class FilterTable : public physics_test::PhysicsScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, DecidesWhetherTheOtherColliderCounts) {
    const FilterCase c = GetParam();
    GameObject& volume = CreateTriggerVolume({0, 0, 0});
    auto& events = volume.AddComponent<TriggerBehaviourEvents>();
    events.canTrigger = c.canTrigger;
    // The target is filled in even when the filter is off, so the first case, where an "Enemy"
    // passes, shows that a disabled target is ignored.
    events.targetTag = Game::OptionalString(c.tagOn, "Player");
    events.targetLayer = Game::OptionalLayerMask(c.layerOn, platform::LayerMask{c.mask});
    GameObject& other = CreateProbe("other", {10, 0, 0}, c.otherLayer, c.otherTag);

    EXPECT_EQ(events.CanTrigger(*other.GetComponent<platform::Collider>()), c.expected) << c.name;
}

// Failing cases differ from a passing one in as little as possible. An enabled mask without bits
// rejects even layer 0, whereas a disabled mask lets any layer through.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTable,
    ::testing::Values(FilterCase{"no filters", true, false, false, 0, "Enemy", 5, true},
                      FilterCase{"switched off", false, false, false, 0, "Player", 8, false},
                      FilterCase{"tag matches", true, true, false, 0, "Player", 5, true},
                      FilterCase{"tag differs", true, true, false, 0, "Enemy", 5, false},
                      FilterCase{"layer in mask", true, false, true, 1 << 8, "Enemy", 8, true},
                      FilterCase{"layer not in mask", true, false, true, 1 << 8, "Enemy", 9, false},
                      FilterCase{"empty mask", true, false, true, 0, "Player", 0, false},
                      FilterCase{"both pass", true, true, true, 1 << 8, "Player", 8, true},
                      FilterCase{"tag passes, layer fails", true, true, true, 1 << 8, "Player", 9, false},
                      FilterCase{"layer passes, tag fails", true, true, true, 1 << 8, "Enemy", 8, false}),
    [](const auto& param) {
        std::string n = param.param.name;
        // GoogleTest allows only letters, digits and underscores here, so "tag passes, layer
        // fails" becomes "tag_passes__layer_fails". The cast matters because isalnum is undefined
        // for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

class TriggerEventsTest : public physics_test::PhysicsScene {
protected:
    TriggerEventsTest() {
        GameObject& volume = CreateTriggerVolume({0, 0, 0});
        events = &volume.AddComponent<TriggerBehaviourEvents>();
        volume.SetActive(true);
        // Listening starts before the first step, so no contact can go uncounted.
        counts.Listen(*events);
    }
    TriggerBehaviourEvents* events = nullptr;
    Counts counts;
};

TEST_F(TriggerEventsTest, EnterOnceStayEveryStepExitOnce) {
    GameObject& probe = CreateProbe("probe", {10, 0, 0});
    // The volume has an edge of 4 and reaches from -2 to 2, so a probe of radius 0.5 at x = 10 is
    // well outside.
    Step(2);
    EXPECT_EQ(counts.enter + counts.stay + counts.exit, 0);

    MoveTo(probe, {0, 0, 0});
    Step();
    EXPECT_EQ(counts.enter, 1);
    // The step that reports the enter gives no stay, so these 3 steps account for exactly 3 stays.
    Step(3);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.stay, 3);

    MoveTo(probe, {10, 0, 0});
    Step(2);
    EXPECT_EQ(counts.exit, 1);
    EXPECT_EQ(counts.stay, 3);
}

TEST_F(TriggerEventsTest, SwitchingOffSuppressesStayAndExitAndSwitchingOnGivesNoNewEnter) {
    GameObject& probe = CreateProbe("probe", {10, 0, 0});
    MoveTo(probe, {0, 0, 0});
    Step();
    ASSERT_EQ(counts.enter, 1);

    events->SetCanTriggerStatus(false);
    Step(3);
    EXPECT_EQ(counts.stay, 0);

    // The probe never left, so the contact simply goes on: 2 steps give 2 stays and no second
    // enter.
    events->SetCanTriggerStatus(true);
    Step(2);
    EXPECT_EQ(counts.stay, 2);
    EXPECT_EQ(counts.enter, 1);

    events->SetCanTriggerStatus(false);
    MoveTo(probe, {10, 0, 0});
    Step(2);
    EXPECT_EQ(counts.exit, 0);  // the exit was filtered out, and it does not come later either
    events->SetCanTriggerStatus(true);
    Step(2);
    EXPECT_EQ(counts.exit, 0);
    EXPECT_EQ(counts.enter, 1);
}

TEST_F(TriggerEventsTest, OnlyCollidersThatPassTheFilterAreReported) {
    events->targetTag = Game::OptionalString("Player");
    GameObject& enemy = CreateProbe("enemy", {10, 0, 0}, 0, "Enemy");
    GameObject& player = CreateProbe("player", {-10, 0, 0}, 0, "Player");
    MoveTo(enemy, {0, 0, 0});
    Step(2);
    EXPECT_EQ(counts.enter + counts.stay, 0);
    // The enemy is still inside, so the counts of 1 and 1 belong to the player alone: an enter in
    // the first step and a stay in the second.
    MoveTo(player, {0, 0.5f, 0});
    Step(2);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.stay, 1);
}

class CollisionEventsTest : public physics_test::PhysicsScene {
protected:
    // A solid floor carrying the events, and a ball dropped onto it.
    CollisionEventsTest() {
        // One unit thick and centred at -0.5, which puts the top surface at height 0.
        GameObject& floor = CreateAt("floor", {0, -0.5f, 0});
        floor.AddComponent<platform::BoxCollider>().size({20, 1, 20});
        events = &floor.AddComponent<CollissionBehaviourEvents>();
        floor.SetActive(true);
        counts.Listen(*events);
    }

    GameObject& DropBall(const char* tag) {
        // With a radius of 0.5 the ball starts half a unit above the floor, so it has to fall
        // before the first contact.
        GameObject& ball = CreateAt("ball", {0, 1.0f, 0}, 0, tag);
        ball.AddComponent<platform::SphereCollider>().radius(0.5f);
        ball.AddComponent<platform::Rigidbody>();
        ball.SetActive(true);
        return ball;
    }

    CollissionBehaviourEvents* events = nullptr;
    Counts counts;
};

TEST_F(CollisionEventsTest, ReportsTheOtherColliderOfEachCollision) {
    events->targetTag = Game::OptionalString("Ball");
    GameObject& ball = DropBall("Ball");
    StepSeconds(1.0);
    EXPECT_EQ(counts.enter, 1);
    // Only a lower bound, as the number of stays depends on how long the fall takes out of the
    // simulated second.
    EXPECT_GT(counts.stay, 10);

    MoveTo(ball, {0, 30, 0});
    // Two steps are enough to report the exit but far too few to fall 30 units, so no second enter
    // can occur.
    Step(2);
    EXPECT_EQ(counts.exit, 1);
    EXPECT_EQ(counts.enter, 1);
}

TEST_F(CollisionEventsTest, ACollisionWithAColliderOutsideTheFilterIsIgnored) {
    events->targetTag = Game::OptionalString("Ball");
    // The same drop as in the test above, so the ball does reach the floor and the zero counts are
    // due to the filter.
    DropBall("Rock");
    StepSeconds(1.0);
    EXPECT_EQ(counts.enter + counts.stay + counts.exit, 0);
}

}  // namespace
