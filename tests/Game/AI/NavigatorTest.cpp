/*
 * Drives a navigator or follower on a real agent and navigation mesh, and checks its destinations,
 * its saved speed and its start and stop events. One fixture template serves both component types
 * and counts the events. Commands such as Stop and Resume change the agent at once, while isMoving
 * and the events follow at a later engine step, so the tests step before they check them.
 */
#include <gtest/gtest.h>

#include "Game/AI/AIFollower.h"
#include "Game/AI/Navigator.h"
#include "Game/AI/NavigatorDependency.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/Game/AI/AISceneFixture.h"

namespace {

using Game::AI::AIFollower;
using Game::AI::Navigator;
using platform::GameObject;
using platform::NavMeshAgent;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// A unit with an agent and a navigator (or follower) on a 40 x 40 floor, counting the two events.
template <class N>
class NavigationTest : public ai_test::AIScene {
protected:
    // The floor is built before the agent exists, and the unit stays inactive until both listeners
    // are attached, so no event can be missed.
    NavigationTest() {
        CreateFloor(-20, -20, 20, 20);
        GameObject& unit = CreateAt("unit", {0, 0, 0});
        agent = &unit.AddComponent<NavMeshAgent>();
        navigator = &unit.AddComponent<N>();
        navigator->onStart.AddListener([this] { ++starts; });
        navigator->onStopped.AddListener([this] { ++stops; });
        unit.SetActive(true);
    }

    NavMeshAgent* agent = nullptr;
    N* navigator = nullptr;
    int starts = 0;
    int stops = 0;
};

using NavigatorTest = NavigationTest<Navigator>;
using FollowerTest = NavigationTest<AIFollower>;

// Stop stores the speed of 3.5 in lastSpeed and sets the agent's speed to 0; Resume puts 3.5 back.
// The destination is not set again, so the agent carries on towards the old one, and the start
// count goes from 1 to 2.
TEST_F(NavigatorTest, StopSavesTheSpeedAndResumeGivesItBack) {
    navigator->SetDestination(Vector3(15, 0, 0));
    Step();
    ASSERT_TRUE(navigator->isMoving());
    EXPECT_EQ(starts, 1);

    navigator->Stop();
    EXPECT_EQ(agent->speed(), 0.0f);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(navigator->lastSpeed(), 3.5f);
    EXPECT_TRUE(navigator->isMoving());  // noticed at the next update
    Step();
    EXPECT_FALSE(navigator->isMoving());
    EXPECT_EQ(stops, 1);
    const Vector3 held = agent->transform().position();
    Step(10);
    EXPECT_LT(platform::math::Distance(agent->transform().position(), held), 1e-3f);

    navigator->Resume();
    EXPECT_EQ(agent->speed(), 3.5f);
    EXPECT_FALSE(agent->isStopped());
    Step();
    EXPECT_TRUE(navigator->isMoving());
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
}

// The agent is halted directly, so the navigator has no saved speed. Resume must then clear the
// halt without replacing 5 by an unset value.
TEST_F(NavigatorTest, ResumeBeforeAnyStopKeepsTheConfiguredSpeed) {
    agent->speed(5.0f);
    agent->isStopped(true);
    navigator->Resume();
    EXPECT_EQ(agent->speed(), 5.0f);
    EXPECT_FALSE(agent->isStopped());
}

// If Stop acted on an idle unit it would set the speed to 0 and mark the agent stopped. Here it
// leaves both alone, and lastSpeed stays 0, which means nothing was saved.
TEST_F(NavigatorTest, StopWhileNotMovingDoesNothing) {
    Step();
    ASSERT_FALSE(navigator->isMoving());
    navigator->Stop();
    EXPECT_EQ(agent->speed(), 3.5f);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_EQ(navigator->lastSpeed(), 0.0f);
    navigator->Move();  // Resume: nothing was saved, so the speed stays
    EXPECT_EQ(agent->speed(), 3.5f);
}

TEST_F(NavigatorTest, EachChangeOfStateRaisesItsEventOnce) {
    navigator->SetDestination(Vector3(3, 0, 0));
    // Three units at a speed of 3.5 take about a second, so the unit has arrived well before the 3
    // seconds are over.
    StepSeconds(3.0);
    EXPECT_FALSE(navigator->isMoving());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);

    Transform& goal = CreateObject("goal").transform();
    goal.position({-10, 0, 5});
    navigator->SetDestination(&goal);
    // The cast selects the Transform overload; the goal set just before must stay in force.
    navigator->SetDestination(static_cast<Transform*>(nullptr));  // ignored
    Step(5);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
    // From about (3, 0, 0) to (-10, 0, 5) is roughly 13.9 units, or 4 seconds at 3.5, which leaves
    // time to arrive and raise the second stop.
    StepSeconds(6.0);
    EXPECT_EQ(stops, 2);
    EXPECT_LT(platform::math::Distance(agent->transform().position(), goal.position()), 0.2f);
}

// The lookup works both ways between the two components of one object: navigator to agent, and
// agent to navigator.
TEST_F(NavigatorTest, TheAgentIsFoundThroughItsDependency) {
    EXPECT_EQ(navigator->navMeshAgent().get(), agent);
    Game::NavigatorDependency dependency;
    EXPECT_EQ(dependency.Resolve(agent).get(), navigator);
}

TEST_F(FollowerTest, HeadsForTheOffsetInTheTargetsOwnSpaceAndKeepsUp) {
    GameObject& leader = CreateObject("leader");
    leader.transform().position({5, 0, 5});
    leader.transform().rotation(platform::math::Euler(0, 90, 0));  // its back points along world -X
    // Turned by 90 degrees, the local offset (0, 0, -2) becomes (-2, 0, 0) in world space, so the
    // destination is (5 - 2, 0, 5) = (3, 0, 5). Follow sets it without waiting for a step.
    navigator->_offSet = Game::Vector3Reference(Vector3(0, 0, -2));
    navigator->Follow(&leader.transform());
    EXPECT_NEAR(agent->destination().x, 3.0f, 1e-3f);
    EXPECT_NEAR(agent->destination().z, 5.0f, 1e-3f);

    leader.transform().position({-5, 0, -5});
    leader.transform().rotation(platform::math::Euler(0, 0, 0));
    // One step is enough to pick up the leader's new pose: with no rotation the offset stays (0,
    // 0, -2), giving (-5, 0, -7).
    Step();
    EXPECT_NEAR(agent->destination().x, -5.0f, 1e-3f);
    EXPECT_NEAR(agent->destination().z, -7.0f, 1e-3f);
    EXPECT_TRUE(navigator->isMoving());
}

TEST_F(FollowerTest, FollowingATransformReplacesAVariableBinding) {
    auto& variable = engine().CreateAsset<Game::TransformVariableSO>();
    GameObject& published = CreateObject("published");
    published.transform().position({8, 0, 0});
    variable.value(Ref<Transform>(&published.transform()));
    navigator->_target = Game::TransformReference(Ref<Game::TransformVariableSO>(&variable));
    Step();
    EXPECT_NEAR(agent->destination().x, 8.0f, 1e-3f);

    GameObject& other = CreateObject("other");
    other.transform().position({0, 0, -8});
    // The variable still holds the published transform, so Follow has to switch useVariable off,
    // or the next step would head for x = 8 again.
    navigator->Follow(&other.transform());
    EXPECT_FALSE(navigator->_target.useVariable);
    Step();
    EXPECT_NEAR(agent->destination().z, -8.0f, 1e-3f);
}

// With neither an argument nor a target, Follow must give the agent no path, and an idle unit that
// stays idle raises no event.
TEST_F(FollowerTest, WithoutATargetItOnlyTracksItsState) {
    navigator->Follow();
    Step(3);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(stops, 0);
}

}  // namespace
