// Squads walking their path on the navigation mesh: waypoint by waypoint within the stopping
// distance, halting while the searcher sees a target, and an empty path.
#include "Game/AI/AIFollower.h"
#include "Game/AI/TargetSearcher.h"
#include "Game/Custom/SquadCommander.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/SphereCollider.h"
#include "tests/Game/Custom/DroneMissionFixture.h"

namespace drone_test {
namespace {

using Game::AI::AIFollower;
using Game::AI::TargetSearcher;
using Game::Custom::SquadCommander;

// Used both as the layer of enemy objects and as the bit in the searcher's mask, 1 << 9 = 512; the
// two must match or enemies go unnoticed.
constexpr int kEnemyLayer = 9;

// Builds a flat walkable floor and a sleeping squad. Tests add waypoints first and then wake the
// commander, so the path is complete when it starts.
class SquadCommanderTest : public DroneMissionTest {
protected:
    SquadCommanderTest() {
        auto& navigation = engine().AddSystem<NavigationSystem>();
        GameObject& floor = CreateObject("floor");
        // A square of 100 by 100 units made of two triangles. Their corner order gives both an
        // upward normal. The mesh has to exist before Rebuild, and the navigation data before an
        // agent walks on it.
        floor.AddComponent<NavMeshSourceMesh>().SetMesh(
            {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3});
        navigation.Rebuild();

        GameObject& squad = CreateInactive("squad");
        agent = &squad.AddComponent<NavMeshAgent>();
        agent->speed(5.0f);
        agent->stoppingDistance(0.5f);
        follower = &squad.AddComponent<AIFollower>();
        searcher = &squad.AddComponent<TargetSearcher>();
        searcher->_targetDetectionRadius = 8.0f;
        searcher->_targetLayerMask = {1 << kEnemyLayer};
        // With the ray cast off, nothing standing in between can hide an enemy, so detection rests
        // on radius and layer.
        searcher->rayCast.enabled = false;
        Transform& aim = CreateObject("aim", &squad.transform()).transform();
        searcher->targetPositionReference = Game::TransformReference(Ref<Transform>(&aim));
        searcher->defaultTargetPositionReference = Game::TransformReference(Ref<Transform>(&aim));
        commander = &squad.AddComponent<SquadCommander>();
        // Called last, once follower and searcher are on the object, because the first test
        // expects both references to be filled before the commander wakes.
        commander->Reset();
    }

    // Appends to the path, so the order of calls is the order in which the squad walks.
    Transform& Waypoint(Vector3 at) {
        GameObject& g = CreateObject("waypoint");
        g.transform().position(at);
        commander->path.emplace_back(&g.transform());
        return g.transform();
    }

    // The enemy stays inactive until layer, position and collider are set, so it is never active
    // half configured.
    GameObject& Enemy(Vector3 at) {
        GameObject& g = CreateInactive("enemy");
        g.layer(kEnemyLayer);
        g.transform().position(at);
        g.AddComponent<SphereCollider>().radius(0.5f);
        g.AddComponent<Game::Combat::CombatTarget>();
        g.SetActive(true);
        return g;
    }

    float DistanceTo(const Transform& t) {
        return math::Distance(agent->transform().position(), t.position());
    }

    NavMeshAgent* agent = nullptr;
    AIFollower* follower = nullptr;
    TargetSearcher* searcher = nullptr;
    SquadCommander* commander = nullptr;
};

TEST_F(SquadCommanderTest, TheSquadReachesEachWaypointBeforeHeadingToTheNext) {
    EXPECT_EQ(commander->searcher.get(), searcher);
    EXPECT_EQ(commander->follower.get(), follower);
    Transform& a = Waypoint({10, 0, 0});
    Transform& b = Waypoint({10, 0, 10});
    Transform& c = Waypoint({0, 0, 10});
    Wake(*commander);
    Step();
    EXPECT_EQ(follower->_target.value().get(), &a);

    // Each advance happens only once the agent is within its stopping distance of the waypoint.
    int index = 0;
    // The limit of 600 frames keeps a stuck squad from hanging the test; the assertion after the
    // loop then reports it.
    for (int frame = 0; frame < 600 && commander->currentTargetPoint < 2; ++frame) {
        Step();
        if (commander->currentTargetPoint != index) {
            const Transform& reached = index == 0 ? a : b;
            // The distance is read after the frame in which the index changed, when the agent may
            // have moved on, so 0.3 is allowed beyond the stopping distance of 0.5.
            EXPECT_LE(DistanceTo(reached), 0.5f + 0.3f);
            index = commander->currentTargetPoint;
        }
    }
    ASSERT_EQ(commander->currentTargetPoint, 2);
    // A leg of 10 units at speed 5 takes about 2 seconds, so 5 seconds leave ample time to arrive
    // and to show that the index does not run past the end.
    StepSeconds(5);
    EXPECT_EQ(commander->currentTargetPoint, 2);  // the last waypoint is kept
    EXPECT_LE(DistanceTo(c), 0.8f);
    EXPECT_EQ(follower->_target.value().get(), &c);
}

TEST_F(SquadCommanderTest, AnEnemyInSightHaltsTheSquadUntilItIsGone) {
    Waypoint({30, 0, 0});
    Wake(*commander);
    StepSeconds(1);
    ASSERT_TRUE(follower->isMoving());
    const float x = agent->transform().position().x;
    // Six units ahead is inside the detection radius of 8, and the squad is walking towards it, so
    // the gap does not widen before it halts.
    GameObject& enemy = Enemy({x + 6, 0, 0});
    StepSeconds(1.0);
    EXPECT_TRUE(searcher->isAnyTargetInRange());
    EXPECT_FALSE(follower->isMoving());
    const Vector3 halted = agent->transform().position();
    StepSeconds(1.0);
    // A moving squad could cover up to 5 units in this second, so a drift below 0.05 means it
    // really stands still.
    EXPECT_LT(math::Distance(agent->transform().position(), halted), 0.05f);

    Destroy(enemy);
    StepSeconds(1.0);
    EXPECT_TRUE(follower->isMoving());
    EXPECT_GT(agent->transform().position().x, halted.x + 1.0f);
}

TEST_F(SquadCommanderTest, AnEmptyPathWarnsOnceAndKeepsTheSquadHalted) {
    Wake(*commander);
    // Thirty frames give a warning issued per frame every chance to repeat; one is allowed.
    Step(30);
    EXPECT_FALSE(follower->isMoving());
    EXPECT_EQ(commander->currentTargetPoint, 0);
    EXPECT_EQ(log().CountContaining("has an empty path"), 1);
}

}  // namespace
}  // namespace drone_test
