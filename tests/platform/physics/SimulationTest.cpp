/*
 * Runs rigid bodies through fixed time steps and checks the velocities, poses and contacts that
 * come out. A typical test builds a collider, attaches a body, applies a force, velocity or move
 * request, steps, and compares with a value worked out from the step length. Bodies made with the
 * plain Body helper are simulated without gravity, so motion comes from what the test applies
 * unless its flags say otherwise. Requests take effect during a step, which is why results are
 * read after it.
 */
#include <cmath>

#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class SimulationTest : public PhysicsTest {};

// Expected values are derived from this, so it must equal the time that one Step() advances.
constexpr float kStep = 0.02f;

TEST_F(SimulationTest, ExplosionPushesAwayFromTheCentreWithLinearFalloff) {
    struct Case {
        Vector3 position;
        float radius;
        Vector3 expectedVelocity;  // after one step; force 100, mass 2
    };
    // Force 100 over one step of 0.02 s on 2 kg: 1 unit/s at full strength.
    const Case cases[] = {
        {{1, 0, 0}, 4.0f, {0.75f, 0, 0}},   // 1 away in a radius of 4
        {{0, 3, 0}, 4.0f, {0, 0.25f, 0}},   // 3 away, pushed up
        {{0, 0, -2}, 4.0f, {0, 0, -0.5f}},
        {{5, 0, 0}, 4.0f, {0, 0, 0}},       // outside the radius
        {{0, 30, 0}, 0.0f, {0, 1, 0}},      // no radius: full force at any distance
        {{0, 0, 0}, 4.0f, {0, 0, 0}},       // at the centre there is no direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.position.x << "," << c.position.y << "," << c.position.z);
        auto& sphere = Sphere("body", c.position, 0.5f);
        auto& rb = Body(sphere);
        rb.mass(2.0f);
        rb.AddExplosionForce(100.0f, {0, 0, 0}, c.radius);
        Step();
        ExpectNear(rb.velocity(), c.expectedVelocity, 1e-4f);
        DestroyImmediate(sphere.gameObject());
    }
}

TEST_F(SimulationTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step; 10 along x, mass 2
    };
    // Force and Acceleration are scaled by the step time, and Force and Impulse are divided by the
    // mass. With 10 on mass 2 the results are 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto& sphere = Sphere("body", {0, 0, 0});
        auto& rb = Body(sphere);
        rb.mass(2.0f);
        rb.AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f);
        Step();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        DestroyImmediate(sphere.gameObject());
    }
}

TEST_F(SimulationTest, GravityMovesSimulatedBodiesAndTheirTransforms) {
    auto& sphere = Sphere("falling", {0, 100, 0});
    auto& rb = Body(sphere, false, true);
    auto& floating = Body(Sphere("floating", {10, 100, 0}), false, false);
    auto& kinematic = Body(Sphere("kinematic", {20, 100, 0}), true, true);
    StepSeconds(1.0);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // The tolerance leaves room for stepwise integration: 50 steps that each update velocity
    // before moving fall 5.003, against 4.905 in closed form.
    EXPECT_NEAR(sphere.transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 100.0f);

    // Takes away the acceleration but not the speed already gained, so the velocity must hold over
    // the next five steps.
    Physics::gravity({0, 0, 0});
    const float v = rb.velocity().y;
    Step(5);
    EXPECT_NEAR(rb.velocity().y, v, 1e-4f);
}

TEST_F(SimulationTest, DragSlowsByTheUsualRule) {
    auto& rb = Body(Sphere("body", {0, 0, 0}));
    rb.drag(5.0f);
    rb.velocity({10, 0, 0});
    Step(10);
    // Each step divides the velocity by 1 + 5 * 0.02 = 1.1, so ten steps leave 10 / 1.1^10, about
    // 3.855.
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / (1.0f + 5.0f * kStep), 10.0f), 1e-3f);
}

TEST_F(SimulationTest, BodiesRestOnStaticColliders) {
    // The top of the ground is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& ball = Sphere("ball", {0, 2, 0}, 0.5f);
    auto& rb = Body(ball, false, true);
    StepSeconds(2.0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.1f);
}

TEST_F(SimulationTest, TransformMovedByCodeTeleportsAndKeepsVelocity) {
    auto& ball = Sphere("ball", {0, 0, 0});
    auto& rb = Body(ball);
    rb.velocity({1, 0, 0});
    // This step gives the body a simulated pose of its own, so the move below has to replace it.
    Step();
    ball.transform().position({50, 0, 0});
    Step();
    // The step takes up the new position first and then moves by 1 * 0.02, giving 50.02. If the
    // move were lost, x would be 0.04.
    EXPECT_NEAR(ball.transform().position().x, 50.0f + 1.0f * kStep, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.position().x, ball.transform().position().x, 1e-5f);
}

TEST_F(SimulationTest, MovesApplyDuringTheNextStep) {
    auto& ball = Sphere("ball", {0, 0, 0});
    auto& rb = Body(ball);
    const Quaternion turned = math::Euler(0, 90, 0);
    rb.MoveRotation(turned);
    // The target is 90 degrees from the starting rotation. This bound and the next together show
    // that the transform has not turned yet.
    EXPECT_LT(math::Angle(ball.transform().rotation(), turned), 1e-3f + 90.0f);
    EXPECT_GT(math::Angle(ball.transform().rotation(), turned), 89.0f) << "not before the step";
    Step();
    EXPECT_LT(math::Angle(ball.transform().rotation(), turned), 0.01f);

    auto& mover = Box("mover", {0, 0, 10});
    auto& kinematic = Body(mover, true);
    kinematic.MovePosition({1, 0, 10});
    Step();
    ExpectNear(mover.transform().position(), {1, 0, 10});
    // One unit covered in a 0.02 s step is 50 units/s.
    EXPECT_NEAR(kinematic.velocity().x, 1.0f / kStep, 1e-2f) << "a kinematic move carries velocity";
}

TEST_F(SimulationTest, KinematicMovePushesASimulatedBody) {
    auto& pusher = Box("pusher", {0, 0, 0}, Vector3(1));
    auto& kinematic = Body(pusher, true);
    // The ball starts just touching the pusher, whose front face is at x = 0.5.
    auto& ball = Sphere("ball", {1.0f, 0, 0}, 0.5f);
    auto& rb = Body(ball);
    for (int i = 1; i <= 20; ++i) {
        // Targets are absolute positions, not offsets. After 20 steps the pusher is at x = 1 with
        // its face at 1.5, so a ball in contact has its centre near 2.
        kinematic.MovePosition({0.05f * float(i), 0, 0});
        Step();
    }
    EXPECT_GT(ball.transform().position().x, 1.5f);
    EXPECT_GT(rb.velocity().x, 0.0f);
}

TEST_F(SimulationTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(int(mode));
        auto& wall = Box("wall", {5, 0, 0}, {0.1f, 4, 4});
        auto& shot = Sphere("shot", {0, 0, 0}, 0.1f);
        auto& rb = Body(shot);
        // This local contact recorder hides the fixture's log(), which other tests use to count
        // warnings.
        auto& log = Recorder(shot);
        rb.collisionDetectionMode(mode);
        // At 10 units per step a discrete body is tested near x = 0, 10 and 20, and never overlaps
        // the 0.1 thick wall at 5.
        rb.velocity({500, 0, 0});  // 10 units per step
        Step(5);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(shot.transform().position().x, 5.0f) << "a discrete body passes the wall";
            EXPECT_EQ(log.Count("CollisionEnter"), 0);
        } else {
            EXPECT_LT(shot.transform().position().x, 5.0f);
            EXPECT_EQ(log.Count("CollisionEnter"), 1);
            // The contact normal is read from the first point of the first event, so both lists
            // must be non-empty. It points from the wall back towards the shot.
            ASSERT_FALSE(log.points.empty());
            ASSERT_FALSE(log.points[0].empty());
            ExpectNear(log.points[0][0].normal, {-1, 0, 0}, 1e-3f);
        }
        // Both objects go before the next mode, which builds the same scene again.
        DestroyImmediate(wall.gameObject());
        DestroyImmediate(shot.gameObject());
    }
}

TEST_F(SimulationTest, ColliderOnAChildMovesWithItsBody) {
    GameObject& root = Object("root", {0, 0, 0});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity(false);
    GameObject& child = Object("child", {0, 2, 0}, &root.transform());
    child.AddComponent<SphereCollider>();
    rb.velocity({0, 0, 5});
    Step(10);
    EXPECT_NEAR(root.transform().position().z, 1.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, -5}, {0, 0, 1}, hit));
    // Ten steps at 5 units/s move the body to z = 1. The child sphere's near side is then at 0.5,
    // which is 5.5 from the ray's origin.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(SimulationTest, ABodyTurnsAboutItsColliderCentre) {
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f);
    // The offset collider puts the turning centre at (0, 1, 0), away from the object's origin.
    ball.center({0, 1, 0});
    auto& rb = Body(ball);
    // Drag would slow the spin and leave it short of the half turn that the expected position
    // relies on.
    rb.angularDrag(0.0f);
    rb.angularVelocity({0, 0, float(M_PI)});
    StepSeconds(1.0);  // half a turn about (0, 1, 0)
    ExpectNear(ball.transform().position(), {0, 2, 0}, 1e-3f);
    EXPECT_NEAR(math::Angle(ball.transform().rotation(), math::Euler(0, 0, 180)), 0.0f, 0.1f);
    // The body's position is that of the object's origin, which has swung over to y = 2, not the
    // turning centre at y = 1.
    ExpectNear(rb.position(), ball.transform().position(), 1e-4f);
}

TEST_F(SimulationTest, ABodyWithSeveralCollidersMovesAsOne) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = Object("dumbbell", {0, 3, 0});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity(true);
    // Child positions are given in world space, so both spheres are level with the root, and the
    // root also comes to rest at 0.5.
    Object("left", {-1, 3, 0}, &root.transform()).AddComponent<SphereCollider>();
    Object("right", {1, 3, 0}, &root.transform()).AddComponent<SphereCollider>();
    // The log is on the root, where the body is, and receives the contacts of both child
    // colliders.
    auto& log = root.AddComponent<ContactLog>();
    StepSeconds(2.0);
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(math::Angle(root.transform().rotation(), math::Identity()), 0.0f, 1.0f) << "it lands level";
    EXPECT_EQ(log.Count("CollisionEnter"), 2) << "one per sphere";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "right");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);

    // Growing one part rebuilds the body's shape: that end rises.
    root.transform().Find("left")->localScale(Vector3(2));
    StepSeconds(1.0);
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit));
    // The left sphere's radius is now 1, so its top should be near 2, where it was about 1 before.
    EXPECT_GT(hit.point.y, 1.5f);
}

TEST_F(SimulationTest, MeshCollidersSimulateStaticOrKinematicOnly) {
    // A kinematic mesh wall sweeps a ball along.
    auto& wall = Quad("wall", {-1, 0, 0}, 2.0f);
    auto& mover = Body(wall, true);
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f);
    Body(ball);
    for (int i = 1; i <= 25; ++i) {
        // The wall ends at x = 0, so a ball of radius 0.5 in front of it is carried to about 0.5.
        mover.MovePosition({-1.0f + 0.04f * float(i), 0, 0});
        Step();
    }
    EXPECT_GT(ball.transform().position().x, 0.4f);
    // No warning may exist yet, so that the single one counted below belongs to the simulated
    // mesh.
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "mesh collider"), 0u);

    // On a simulated body it is left out, with a warning, and still answers queries.
    auto& loose = Quad("loose", {0, 10, 0});
    Body(loose);
    // Two steps, yet one warning is expected: it must not repeat on each step.
    Step(2);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "mesh collider"), 1u);
    EXPECT_TRUE(Physics::Raycast({5, 10.5f, 0.5f}, {-1, 0, 0}));
}

TEST_F(SimulationTest, DisablingTheBodyMakesItsCollidersStatic) {
    auto& ball = Sphere("ball", {0, 0, 0});
    auto& rb = Body(ball);
    rb.velocity({0, 0, 1});
    EXPECT_EQ(ball.attachedRigidbody(), &rb);
    // A disabled body is detached from its collider, and the ball must then stay put despite its
    // stored velocity.
    rb.enabled(false);
    EXPECT_EQ(ball.attachedRigidbody(), nullptr);
    Step(5);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 0.0f);
    rb.enabled(true);
    EXPECT_EQ(ball.attachedRigidbody(), &rb);
    Step();
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-4f) << "the velocity survives the pause";
    // Enabling the body again must leave one active body, not a second one beside the old.
    EXPECT_EQ(physics().activeBodyCount(), 1u);
}

}  // namespace
}  // namespace platform::testing
