// The navigation system in the engine: building from scene geometry, agents moving after Update,
// stopping and resuming, teleports, rebuilds, and the NavMesh queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Archive.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/navigation/NavTestGeometry.h"
#include "tests/support/TestEngine.h"

namespace platform {
namespace {

using navtest::DistanceXZ;
using navtest::SegmentHitsRectXZ;

// Hands the vertices and indices built in g to the source component, then sets its solid flag. The
// callers pass false for flat planes and true for boxes, and each g is a local that dies when its
// caller returns.
void SetMeshFrom(NavMeshSourceMesh& source, const NavMeshGeometry& g, bool solid) {
    source.SetMesh(g.vertices(), g.indices());
    source.solid(solid);
}

// Gives each test a fresh engine with a navigation system, plus helpers that create geometry and
// agents in it. The helpers don't step the engine, so a test decides whether a build comes from a
// query, a scene load or a frame.
class NavigationTest : public testing::EngineTest {
protected:
    // The system goes in before a test creates any source or agent, as these look for it when they
    // become active. The pointer is borrowed: AddSystem returns a reference to an object held by
    // the engine.
    void SetUp() override { nav = &engine().AddSystem<NavigationSystem>(); }

    // Objects of the level, all in the engine's default scene unless a parent is given.
    GameObject& Ground(float minX, float minZ, float maxX, float maxZ, float y = 0,
                       Transform* parent = nullptr) {
        // With a parent, the rectangle and y are in the parent's space, so its position and scale
        // change where the ground ends up in the world.
        GameObject& g = CreateObject("Ground", parent);
        NavMeshGeometry geo;
        geo.AddPlane(minX, minZ, maxX, maxZ, y);
        SetMeshFrom(g.AddComponent<NavMeshSourceMesh>(), geo, false);
        return g;
    }
    // The corners go straight into the mesh and the object's own transform isn't touched, so min
    // and max are read as world coordinates.
    GameObject& Block(const Vector3& min, const Vector3& max) {
        GameObject& g = CreateObject("Block");
        NavMeshGeometry geo;
        geo.AddBox(min, max);
        SetMeshFrom(g.AddComponent<NavMeshSourceMesh>(), geo, true);
        return g;
    }
    // Ground 20 x 20 with a wall across the middle (open beyond |z| > 6).
    void WalledLevel() {
        // The wall covers x from -1 to 1 and z from -6 to 6 and is 3 high. That leaves a gap 4
        // wide at each end, from |z| = 6 to the ground's edge at 10, less the margin that the
        // agent radius takes off.
        Ground(-10, -10, 10, 10);
        Block({-1, 0, -6}, {1, 3, 6});
    }
    NavMeshAgent& Agent(const Vector3& at) {
        GameObject& g = CreateObject("Agent");
        // Placed before the component is added, so the agent starts out at this point instead of
        // being moved there later, which it would treat as a teleport.
        g.transform().position(at);
        return g.AddComponent<NavMeshAgent>();
    }
    // Steps frames until `done` or `seconds` pass; returns whether `done` became true.
    template <class F>
    bool StepUntil(F done, double seconds) {
        // Time is counted in frames of frameTime(), not by the clock, so the limit doesn't depend
        // on the machine's speed. The condition is tested before each step: one that already holds
        // costs no frame.
        for (double t = 0; t < seconds; t += frameTime()) {
            if (done()) return true;
            Step();
        }
        // Catches a condition that became true in the very last step.
        return done();
    }

    NavigationSystem* nav = nullptr;
};

// Loading must build the mesh by itself, without a frame being stepped, while unloading only takes
// effect on the mesh in the next frame.
TEST_F(NavigationTest, ALoadedSceneBuildsFromItsGeometryAndUnloadingRemovesIt) {
    Scene& level = engine().CreateScene("Level", 3);
    {
        // The object is assembled detached and then moved into a scene that isn't loaded yet, so
        // its source can't take part in a build before LoadScene.
        auto ground = GameObject::CreateDetached("Ground");
        NavMeshGeometry geo;
        geo.AddPlane(-10, -10, 10, 10, 0);
        SetMeshFrom(ground->AddComponent<NavMeshSourceMesh>(), geo, false);
        level.AddRoot(std::move(ground));
    }
    EXPECT_EQ(nav->mesh(), nullptr);
    engine().LoadScene(level);
    ASSERT_NE(nav->mesh(), nullptr) << nav->lastBuild().message;
    EXPECT_FALSE(nav->rebuildRequested());
    const int builds = nav->buildCount();
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);

    engine().UnloadScene(level);
    Step();
    // Building from no geometry still counts as a build, although it leaves no mesh behind.
    EXPECT_EQ(nav->buildCount(), builds + 1);
    EXPECT_EQ(nav->mesh(), nullptr);
    // The same path object held a complete path before, so this also shows that a failed query
    // overwrites the old status.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, NavMesh::AllAreas).has_value());
}

TEST_F(NavigationTest, GeometryFollowsItsTransformAndOnlyActiveEnabledSourcesCount) {
    GameObject& parent = CreateObject("Platform");
    parent.transform().position({100, 5, 0});
    parent.transform().localScale({2, 1, 2});
    Ground(-5, -5, 5, 5, 0, &parent.transform());  // 20 x 20 at height 5 around x = 100
    GameObject& hidden = Ground(-50, -50, -40, -40);
    hidden.SetActive(false);
    GameObject& disabled = Ground(40, 40, 50, 50);
    disabled.GetComponent<NavMeshSourceMesh>()->enabled(false);

    // The scaled ground reaches from x = 90 to 110 and z = -10 to 10. Without the scale it would
    // end at x = 105 and z = 5, and this point would be more than 2 away from it. No step is
    // needed first, as the query itself brings the mesh up to date.
    auto hit = NavMesh::SamplePosition({108, 6, 8}, 2, NavMesh::AllAreas);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->position.y, 5.0f, 0.05f);
    // These two points lie in the middle of the inactive and the disabled ground, so either one
    // being built would give a hit.
    EXPECT_FALSE(NavMesh::SamplePosition({-45, 0, -45}, 2, NavMesh::AllAreas).has_value());
    EXPECT_FALSE(NavMesh::SamplePosition({45, 0, 45}, 2, NavMesh::AllAreas).has_value());

    // Enabling a source asks for a rebuild, done before the next query.
    disabled.GetComponent<NavMeshSourceMesh>()->enabled(true);
    // Checked before the query, because the query carries out the rebuild.
    EXPECT_TRUE(nav->rebuildRequested());
    EXPECT_TRUE(NavMesh::SamplePosition({45, 0, 45}, 2, NavMesh::AllAreas).has_value());
}

TEST_F(NavigationTest, AuthoredSettingsShapeTheMesh) {
    Ground(-10, -10, 10, 10);
    // Samples from outside the ground, so the nearest mesh point lies on its walkable border and x
    // gives that border. A miss gives NaN, which fails each EXPECT_NEAR below since no comparison
    // with NaN holds.
    auto edgeAt = [&] {
        auto hit = NavMesh::SamplePosition({12, 0, 0}, 5, NavMesh::AllAreas);
        return hit ? hit->position.x : std::numeric_limits<float>::quiet_NaN();
    };
    const float defaultEdge = edgeAt();
    // The mesh ends one agent radius inside the ground's edge at x = 10.
    EXPECT_NEAR(defaultEdge, 10 - nav->defaultSettings().agentRadius, 0.25f);

    NavMeshBuildSettings wide;
    wide.agentRadius = 2.0f;
    GameObject& settings = CreateObject("Settings");
    settings.AddComponent<NavMeshSettings>().settings(wide);
    // A radius of 2 moves the border to 10 - 2 = 8. That is 4 from the sample point, still within
    // the search distance of 5.
    EXPECT_NEAR(edgeAt(), 8.0f, 0.25f);
    settings.SetActive(false);
    // The tolerance is much tighter here: the same geometry and settings are built again, so the
    // border must come back to the same place.
    EXPECT_NEAR(edgeAt(), defaultEdge, 1e-4f);
}

TEST_F(NavigationTest, AgentWalksAroundTheWallAfterUpdateAndArrivesWithinItsStoppingDistance) {
    WalledLevel();
    NavMeshAgent& agent = Agent({-5, 0, 0});
    agent.stoppingDistance(0.75f);
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.destination(), goal);
    // The straight line is 10 long. Round the wall's corner it is about 7.2 + 2 + 7.2 = 16.4, so
    // 14 tells the two apart with room to spare.
    EXPECT_GT(agent.remainingDistance(), 14.0f);  // round the wall, not through it

    // Every position the object takes stays clear of the wall.
    bool clear = true;
    Vector3 last = agent.transform().position();
    // The condition also does the sampling: StepUntil calls it once per frame, so each move is
    // tested as a segment and a jump across the wall between two frames would be noticed too.
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector3 now = agent.transform().position();
            // The rectangle is the wall grown by 0.2 on each side, so brushing along its face
            // fails as well.
            if (SegmentHitsRectXZ(last, now, -1.2f, -6.2f, 1.2f, 6.2f)) clear = false;
            last = now;
            return agent.remainingDistance() <= agent.stoppingDistance();
        },
        10));
    EXPECT_TRUE(clear);
    // The remaining distance may be slightly out of step with the transform, hence the extra 0.01.
    EXPECT_LE(DistanceXZ(agent.transform().position(), goal), agent.stoppingDistance() + 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.05f);
    // It faces the way it was walking (towards +x, coming round the wall's end).
    EXPECT_GT(agent.transform().forward().x, 0.3f);

    // It then stays there.
    const Vector3 at = agent.transform().position();
    // Equality is exact below: an agent that has arrived must not creep or jitter, not even by a
    // rounding error.
    Step(30);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance());
}

// Records where the agent's object is during Update and LateUpdate of the same frame.
class Probe : public Behaviour {
public:
    void Update() override { inUpdate = transform().position(); }
    void LateUpdate() override { inLateUpdate = transform().position(); }
    Vector3 inUpdate{0}, inLateUpdate{0};
};

// Scripts that read the position in LateUpdate, such as a follow camera, must see this frame's
// movement and not the last one's.
TEST_F(NavigationTest, AgentsMoveBetweenUpdateAndLateUpdate) {
    Ground(-10, -10, 10, 10);
    NavMeshAgent& agent = Agent({-5, 0, 0});
    Probe& probe = agent.gameObject().AddComponent<Probe>();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(5);
    // Both values come from the same frame, the last of the five, and the goal lies towards +x, so
    // the later reading must be larger.
    EXPECT_GT(probe.inLateUpdate.x, probe.inUpdate.x);
    // Nothing moves the object after LateUpdate.
    EXPECT_EQ(probe.inLateUpdate, agent.transform().position());
}

TEST_F(NavigationTest, StoppingAndResumingKeepsTheConfiguredSpeed) {
    Ground(-20, -3, 20, 3);
    NavMeshAgent& agent = Agent({-15, 0, 0});
    agent.speed(3.5f);
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    // Enough frames to accelerate to full speed, so the velocity can be compared with the
    // configured one.
    Step(50);
    EXPECT_NEAR(math::Magnitude(agent.velocity()), 3.5f, 0.1f);

    // Held by the stopped flag alone, then by speed 0 with the flag (as a navigator stops it).
    for (bool zeroSpeed : {false, true}) {
        agent.isStopped(true);
        if (zeroSpeed) agent.speed(0.0f);
        // One frame lets the stop take effect before the position to hold is recorded.
        Step();
        const Vector3 held = agent.transform().position();
        Step(25);
        EXPECT_EQ(agent.transform().position(), held);
        EXPECT_EQ(agent.velocity(), Vector3(0));
        // The path survives the stop, which is why resuming below needs no new SetDestination.
        EXPECT_TRUE(agent.hasPath());
        EXPECT_GT(agent.remainingDistance(), agent.stoppingDistance());
        // The flag alone must leave the configured speed untouched. Only the explicit speed(0)
        // changes what the getter returns.
        EXPECT_EQ(agent.speed(), zeroSpeed ? 0.0f : 3.5f);

        // With speed 0 the cleared flag alone wouldn't get the agent moving, so the speed is put
        // back first.
        if (zeroSpeed) agent.speed(3.5f);
        agent.isStopped(false);
        Step(50);
        EXPECT_NEAR(math::Magnitude(agent.velocity()), 3.5f, 0.1f);
        EXPECT_GT(agent.transform().position().x, held.x + 2.0f);  // about 2.7 after speeding up again
    }
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() <= agent.stoppingDistance(); }, 10));
}

TEST_F(NavigationTest, DestinationsSetBeforeThereIsAMeshArePlannedOnceThereIsOne) {
    NavMeshAgent& agent = Agent({-5, 0, 0});
    // False only means that no path could be planned now. The destination is remembered and used
    // once a mesh appears.
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent.isOnNavMesh());
    // Off the mesh the distance reads 0, which also satisfies the usual "remaining <= stopping
    // distance" test for arrival. That is why hasPath is checked below before waiting for the
    // arrival.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    Step(5);
    EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 0));

    Ground(-10, -10, 10, 10);
    // One frame is enough to build the mesh, put the waiting agent on it and plan its path.
    Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() <= agent.stoppingDistance(); }, 10));
    EXPECT_LT(DistanceXZ(agent.transform().position(), {5, 0, 0}), 0.01f);
}

TEST_F(NavigationTest, ARebuildKeepsAgentsGoingToTheirDestinations) {
    WalledLevel();
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(60);
    const Vector3 midway = agent.transform().position();
    // The geometry is unchanged, so the agent's place is still valid on the new mesh and only its
    // path has to be planned again.
    nav->RequestRebuild();
    Step();
    // The limit allows for one frame of walking but not for a jump, for instance back to the
    // start.
    EXPECT_LT(DistanceXZ(agent.transform().position(), midway), 0.2f);
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() <= agent.stoppingDistance(); }, 10));
}

TEST_F(NavigationTest, MovingTheTransformTeleportsTheAgentAndWarpBringsItBack) {
    Ground(-10, -10, 10, 10);
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Step(10);

    // Writing the transform directly counts as a teleport: the agent takes over the new place and
    // plans to the same destination from there.
    agent.transform().position({4, 0, -4});
    Step();
    EXPECT_LT(DistanceXZ(agent.transform().position(), {4, 0, -4}), 0.2f);
    // On open ground the path is a straight line, here about 9.06 from (4, -4) to (5, 5). The old
    // path from the first position would give another length.
    EXPECT_NEAR(agent.remainingDistance(), DistanceXZ(agent.transform().position(), {5, 0, 5}), 0.05f);

    // Off the mesh: the agent lets go of the object until it is moved or warped back.
    agent.transform().position({50, 0, 50});
    Step(3);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), Vector3(50, 0, 50));
    // A warp to a point without mesh fails and must leave the object where it was.
    EXPECT_FALSE(agent.Warp({60, 0, 60}));
    EXPECT_EQ(agent.transform().position(), Vector3(50, 0, 50));
    // Half a unit above the ground is close enough to be picked up again, and the height is then
    // pulled down to the mesh.
    agent.transform().position({-2, 0.5f, -2});
    Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.05f);

    agent.transform().position({50, 0, 50});
    Step();
    EXPECT_FALSE(agent.isOnNavMesh());
    // Unlike a write to the transform, Warp puts the agent back on the mesh at once, without a
    // step.
    ASSERT_TRUE(agent.Warp({0, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
    // The destination was set once, at the start, and has outlived both trips off the mesh. The
    // distance check after this rules out a wait that ended early because the agent had no path.
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() <= agent.stoppingDistance(); }, 10));
    EXPECT_LT(DistanceXZ(agent.transform().position(), {5, 0, 5}), 0.01f);
}

TEST_F(NavigationTest, DisabledAgentsLeaveTheTransformAloneAndComeBackWhenEnabled) {
    Ground(-10, -10, 10, 10);
    NavMeshAgent& agent = Agent({-5, 0, 0});
    // The object rides this far above the mesh, so y is 1 on ground at height 0.
    agent.baseOffset(1.0f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(10);
    EXPECT_NEAR(agent.transform().position().y, 1.0f, 0.05f);

    agent.enabled(false);
    // Disabling takes the agent off the mesh and drops its path at once, not in the next frame.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    const Vector3 at = agent.transform().position();
    Step(20);
    EXPECT_EQ(agent.transform().position(), at);

    agent.enabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // No new SetDestination is made: the destination is kept while disabled, unlike the path.
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() <= agent.stoppingDistance(); }, 10));
    EXPECT_NEAR(agent.transform().position().y, 1.0f, 0.05f);
}

TEST_F(NavigationTest, ManyAgentsCanJoinAndLeaveWhileTheyRun) {
    Ground(-30, -30, 30, 30);
    // Borrowed pointers: the components belong to their objects, so an entry dangles once its
    // object is destroyed.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i) {  // more than the crowd's first capacity
        // Rows of 15, 2 apart, each sent to the point mirrored through the centre. Agent 17 has
        // column 2 and row 1, so it starts at (-21, -23) and heads for (21, 23). The crowd
        // therefore has to cross itself.
        NavMeshAgent& a = Agent({-25.0f + float(i % 15) * 2.0f, 0, -25.0f + float(i / 15) * 2.0f});
        ASSERT_TRUE(a.SetDestination({25.0f - float(i % 15) * 2.0f, 0, 25.0f - float(i / 15) * 2.0f}));
        agents.push_back(&a);
    }
    Step(10);
    // Removes indices 0, 3, 6 and so on, 50 of the 150, so the free places are spread among agents
    // that are still walking.
    for (int i = 0; i < 150; i += 3) Destroy(agents[std::size_t(i)]->gameObject());
    Step(10);
    EXPECT_EQ(nav->agentCount(), 100u);
    for (int i = 0; i < 150; ++i) {
        // These were destroyed above and their pointers must not be followed.
        if (i % 3 == 0) continue;
        EXPECT_TRUE(agents[std::size_t(i)]->isOnNavMesh());
        EXPECT_TRUE(agents[std::size_t(i)]->hasPath());
    }
}

TEST_F(NavigationTest, ALevelInstantiatedAtRunTimeGetsItsMeshFromItsSettings) {
    Step();
    EXPECT_EQ(nav->mesh(), nullptr);
    // A level object arriving during play: its settings component asks for a build.
    GameObject& level = CreateObject("Level");
    // Kept inactive while it is put together, so that settings and ground arrive in the same
    // moment when it is activated.
    level.SetActive(false);
    level.AddComponent<NavMeshSettings>();
    Ground(-10, -10, 10, 10, 0, &level.transform());
    // The agent stands outside the level object and is active from the start, so it has to wait
    // for the mesh.
    NavMeshAgent& agent = Agent({-5, 0, 0});
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    level.SetActive(true);
    Step();
    EXPECT_NE(nav->mesh(), nullptr);
    EXPECT_TRUE(agent.hasPath());
}

TEST(NavMeshFacadeTest, WithoutANavigationSystemNothingIsFound) {
    // An engine of its own instead of the fixture's, since the fixture adds the system that has to
    // be absent here.
    testing::TestEngine engine;
    NavMeshPath path;
    // A leftover corner shows that a failed query empties the path instead of leaving old corners
    // in it.
    path.mutableCorners().push_back({1, 2, 3});
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10, NavMesh::AllAreas).has_value());
    // Has no result to check: without a system the call must simply return.
    NavMesh::RequestRebuild();

    // An agent there warns once and stays where it is.
    GameObject& g = engine.CreateObject("Agent");
    NavMeshAgent& agent = g.AddComponent<NavMeshAgent>();
    EXPECT_EQ(engine.log().CountContaining(LogLevel::Warning, "NavigationSystem"), 1u);
    EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
    engine.Step(3);
    EXPECT_EQ(g.transform().position(), Vector3(0));
}

// Copies every visited field by name: what a clone or a save and load keeps.
class CopyArchive final : public Archive {
public:
    // Mode decides what Visit does: writing appends each value to a list, reading takes the values
    // back from it.
    explicit CopyArchive(Mode mode) : Archive(mode) {}
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, std::int64_t>> ints;
    // Separate read positions for the two lists. Reading goes by order and not by name, so fields
    // must be visited in the same order as when writing. One read too many throws, because at()
    // checks the range.
    std::size_t next = 0, nextInt = 0;

    void Visit(const FieldInfo& f, float& v) override {
        if (isWriting())
            floats.emplace_back(std::string(f.name), v);
        else
            v = floats.at(next++).second;
    }
    void Visit(const FieldInfo& f, std::int32_t& v) override {
        if (isWriting())
            ints.emplace_back(std::string(f.name), v);
        else
            v = static_cast<std::int32_t>(ints.at(nextInt++).second);
    }
    // The overloads from here on record nothing and leave the value as it is, so only float and
    // int32 fields show up in the lists.
    void Visit(const FieldInfo&, bool&) override {}
    void Visit(const FieldInfo&, std::int64_t&) override {}
    void Visit(const FieldInfo&, std::uint32_t&) override {}
    void Visit(const FieldInfo&, double&) override {}
    void Visit(const FieldInfo&, std::string&) override {}
    void VisitTuple(const FieldInfo&, float*, Tuple) override {}
    void VisitEnum(const FieldInfo&, std::int64_t&, std::span<const EnumEntry>,
                   const std::type_info&) override {}
    void VisitRef(const FieldInfo&, ObjectHandle&, const RefTarget&) override {}
    void VisitEvent(const FieldInfo&, BindableEventBase&) override {}
    bool BeginStruct(const FieldInfo&, const std::type_info&) override { return true; }
    void EndStruct() override {}
    bool BeginArray(const FieldInfo&, std::size_t&, bool) override { return false; }
    void EndArray() override {}
};

TEST_F(NavigationTest, AuthoredAgentFieldsAreVisitedAndRunTimeStateIsNot) {
    NavMeshAgent& source = Agent({0, 0, 0});
    source.speed(5);
    source.acceleration(12);
    source.angularSpeed(240);
    source.stoppingDistance(1.5f);
    source.radius(0.75f);
    source.height(1.8f);
    source.baseOffset(0.25f);
    source.areaMask(0b101);
    source.isStopped(true);
    source.SetDestination({3, 0, 3});

    CopyArchive out(Archive::Mode::Write);
    source.Serialize(out);
    // Floats are listed first and ints after them, so areaMask comes last wherever Serialize
    // visits it.
    std::vector<std::string> names;
    for (auto& [name, v] : out.floats) names.push_back(name);
    for (auto& [name, v] : out.ints) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "acceleration", "angularSpeed", "stoppingDistance",
                                               "radius", "height", "baseOffset", "areaMask"}));

    GameObject& g = CreateObject("Copy");
    // An inactive object keeps the copy out of the navigation system while its fields are being
    // filled.
    g.SetActive(false);
    NavMeshAgent& copy = g.AddComponent<NavMeshAgent>();
    CopyArchive in(Archive::Mode::Read);
    in.floats = out.floats;
    in.ints = out.ints;
    copy.Serialize(in);
    // The test drives Serialize itself, so it also has to make the call that follows a load.
    copy.OnAfterLoad();
    EXPECT_EQ(copy.speed(), 5.0f);
    EXPECT_EQ(copy.acceleration(), 12.0f);
    EXPECT_EQ(copy.angularSpeed(), 240.0f);
    EXPECT_EQ(copy.stoppingDistance(), 1.5f);
    EXPECT_EQ(copy.radius(), 0.75f);
    EXPECT_EQ(copy.height(), 1.8f);
    EXPECT_EQ(copy.baseOffset(), 0.25f);
    EXPECT_EQ(copy.areaMask(), 0b101);
    // The source was stopped and had a destination. The copy must start with neither.
    EXPECT_FALSE(copy.isStopped());
    EXPECT_EQ(copy.destination(), Vector3(0));
}

TEST_F(NavigationTest, TypesAreRegisteredWithTheirBindableOperations) {
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterNavigationTypes(registry);
    for (const char* name : {"NavMeshAgent", "NavMeshSettings", "NavMeshSourceMesh"}) {
        const TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->kind, TypeKind::Behaviour);
        EXPECT_FALSE(info->isAbstract());
    }
    // Safe to dereference, as the ASSERT in the loop has already ended the test if the type is
    // missing.
    const TypeInfo& agentType = *registry.Find("NavMeshAgent");
    EXPECT_TRUE(agentType.isInstance(agentType.factory().get()));

    // A cutscene or an authored event can send an agent somewhere and stop it.
    Ground(-10, -10, 10, 10);
    NavMeshAgent& agent = Agent({-5, 0, 0});
    // Methods are looked up by name and argument kind together. Property setters carry the prefix
    // set_, as in the next line.
    const MethodInfo* go = agentType.FindMethod("SetDestination", ArgKind::Vector3);
    const MethodInfo* stop = agentType.FindMethod("set_isStopped", ArgKind::Bool);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(stop, nullptr);
    // The kind says which member is valid, so both must be set to match: v for a vector, b for a
    // bool.
    BindArg where;
    where.kind = ArgKind::Vector3;
    where.v = {5, 0, 0};
    go->invoke(agent, where);
    EXPECT_EQ(agent.destination(), Vector3(5, 0, 0));
    EXPECT_TRUE(agent.hasPath());
    BindArg yes;
    yes.kind = ArgKind::Bool;
    yes.b = true;
    stop->invoke(agent, yes);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_NE(agentType.FindMethod("ResetPath", ArgKind::None), nullptr);
    EXPECT_NE(agentType.FindMethod("Warp", ArgKind::Vector3), nullptr);
    EXPECT_NE(agentType.FindMethod("set_speed", ArgKind::Float), nullptr);
}

}  // namespace
}  // namespace platform
