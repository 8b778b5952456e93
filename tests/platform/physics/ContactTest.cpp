/*
 * Moves colliders into, through and out of each other and compares the events that handlers on
 * both sides receive. A test places shapes, gives at least one of them a body where events are
 * wanted, attaches recorders and only then steps the world. Each recorder keeps its events as
 * "Kind:other object" in order of arrival, with the collision data beside them, so whole sequences
 * can be compared at once. Its onEvent hook runs inside the dispatch, which lets a test destroy
 * objects or throw at that point.
 */
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class ContactTest : public PhysicsTest {
protected:
    using Events = std::vector<std::string>;
};

// A kinematic sphere carried through a trigger box by code: one enter, a stay per step inside, one exit,
// seen from both sides. Which side is the trigger does not matter.
TEST_F(ContactTest, TriggerSequence) {
    // Both passes must give the same sequences, as only the collider that carries the trigger flag
    // changes.
    for (bool movingSideIsTrigger : {false, true}) {
        SCOPED_TRACE(movingSideIsTrigger ? "the moving body is the trigger" : "the static box is the trigger");
        // The box reaches from -1 to 1, so the sphere at x = -5 starts well clear and the first
        // step gives no event.
        auto& zone = Box("zone", {0, 0, 0}, Vector3(2));
        auto& visitor = Sphere("visitor", {-5, 0, 0}, 0.5f);
        Body(visitor, true);
        (movingSideIsTrigger ? static_cast<Collider&>(visitor) : static_cast<Collider&>(zone)).isTrigger(true);
        auto& zoneLog = Recorder(zone);
        auto& visitorLog = Recorder(visitor);
        Step();
        visitor.transform().position({0, 0, 0});
        // Three steps inside give one enter and two stays: the step that enters doesn't also
        // report a stay.
        Step(3);
        visitor.transform().position({5, 0, 0});
        // The first step outside gives the exit, the second shows that nothing follows it.
        Step(2);
        EXPECT_EQ(zoneLog.events,
                  (Events{"TriggerEnter:visitor", "TriggerStay:visitor", "TriggerStay:visitor", "TriggerExit:visitor"}));
        EXPECT_EQ(visitorLog.events,
                  (Events{"TriggerEnter:zone", "TriggerStay:zone", "TriggerStay:zone", "TriggerExit:zone"}));
        // Removed at once, so the next pass starts in an empty world and can use the same names
        // again.
        DestroyImmediate(zone.gameObject());
        DestroyImmediate(visitor.gameObject());
    }
}

TEST_F(ContactTest, ATriggerNeedsARigidBodyOnOneSide) {
    auto& zone = Box("zone", {0, 0, 0}, Vector3(2));
    zone.isTrigger(true);
    auto& other = Sphere("static", {0, 0, 0});
    auto& log = Recorder(zone);
    Recorder(other);
    Step(3);
    EXPECT_TRUE(log.events.empty());
    // Nothing moves here: adding the body is enough for the overlap that was there all along to be
    // reported as an enter.
    Body(other, true);
    Step();
    EXPECT_EQ(log.events, (Events{"TriggerEnter:static"}));
}

TEST_F(ContactTest, CollisionSequenceWithPointsAndNormalsFromEachSide) {
    auto& ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    // The ball's lowest point is at 0.6 - 0.5 = 0.1, so it falls a little before it lands. That is
    // why fewer stays than steps are expected below.
    auto& ball = Sphere("ball", {0, 0.6f, 0}, 0.5f);
    auto& rb = Body(ball, false, true);
    auto& groundLog = Recorder(ground);
    auto& ballLog = Recorder(ball);
    Step(20);
    ASSERT_GE(ballLog.Count("CollisionStay"), 10);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(ballLog.events.front(), "CollisionEnter:ground");
    EXPECT_EQ(ballLog.Count("CollisionStay"), groundLog.Count("CollisionStay"));

    // The ball hears about the ground, with normals pointing out of the ground; the ground the reverse.
    const auto& ballPoints = ballLog.points.back();
    const auto& groundPoints = groundLog.points.back();
    ASSERT_FALSE(ballPoints.empty());
    ASSERT_EQ(ballPoints.size(), groundPoints.size());
    ExpectNear(ballPoints[0].normal, {0, 1, 0}, 1e-3f);
    ExpectNear(groundPoints[0].normal, {0, -1, 0}, 1e-3f);
    // The ground's top is at -0.5 + 0.5 = 0, right below the ball's centre.
    ExpectNear(ballPoints[0].point, {0, 0, 0}, 0.02f);
    EXPECT_EQ(ballPoints[0].thisCollider, &ball);
    EXPECT_EQ(ballPoints[0].otherCollider, &ground);
    EXPECT_EQ(ballLog.collisions.back().contactCount, int(ballPoints.size()));

    // Lift it off: one exit each, then silence.
    rb.useGravity(false);
    // Without gravity or leftover speed the ball stays where it is put, so no second contact can
    // follow.
    rb.velocity({0, 0, 0});
    ball.transform().position({0, 5, 0});
    // Cleared after the move but before the step, so the logs hold only what the move causes.
    ballLog.Clear();
    groundLog.Clear();
    Step(3);
    EXPECT_EQ(ballLog.events, (Events{"CollisionExit:ground"}));
    EXPECT_EQ(groundLog.events, (Events{"CollisionExit:ball"}));
}

TEST_F(ContactTest, RelativeVelocityIsTheOtherSideMinusThisSideAtImpact) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    // Only 0.05 above the ground, so at speed 4 it hits within the few steps made here.
    auto& ball = Sphere("ball", {0, 0.55f, 0}, 0.5f);
    auto& rb = Body(ball);
    rb.velocity({0, -4, 0});
    auto& log = Recorder(ball);
    Step(3);
    ASSERT_GE(log.collisions.size(), 1u);
    EXPECT_EQ(log.events.front(), "CollisionEnter:ground");
    // Ground minus ball is 0 - (-4) = 4. The speed must be the one before the impact is resolved,
    // as afterwards the ball no longer falls at 4.
    EXPECT_NEAR(log.collisions.front().relativeVelocity.y, 4.0f, 0.1f);
}

TEST_F(ContactTest, StaticAndKinematicPairsMakeNoCollisions) {
    // One box has no body and the other a kinematic one, so neither could be pushed apart although
    // they overlap.
    auto& a = Box("a", {0, 0, 0});
    auto& b = Box("b", {0.5f, 0, 0});
    Body(b, true);
    auto& log = Recorder(a);
    Step(2);
    EXPECT_TRUE(log.events.empty());
}

// Disabling, deactivating or destroying a collider while it touches gives exactly one exit.
TEST_F(ContactTest, LeavingTheWorldWhileTouchingGivesOneExit) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject, DestroyImmediately, DisableBody };
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DestroyImmediately,
                    How::DisableBody}) {
        // Shows the position in the enum, so 0 is DisableCollider and 4 is DisableBody.
        SCOPED_TRACE(int(how));
        auto& zone = Box("zone", {0, 0, 0}, Vector3(2));
        zone.isTrigger(true);
        auto& visitor = Sphere("visitor", {0, 0, 0});
        auto& rb = Body(visitor, true);
        auto& zoneLog = Recorder(zone);
        std::string exitOther;
        // Reads the name during the dispatch itself, which works only if the leaving collider is
        // still alive when the exit is delivered.
        zoneLog.onEvent = [&](const std::string& kind, Collider& other) {
            if (kind == "TriggerExit") exitOther = other.gameObject().name();
        };
        Step(2);
        ASSERT_EQ(zoneLog.events, (Events{"TriggerEnter:visitor", "TriggerStay:visitor"}));
        zoneLog.Clear();
        switch (how) {
            case How::DisableCollider: visitor.enabled(false); break;
            case How::DeactivateObject: visitor.gameObject().SetActive(false); break;
            // Destruction is queued here, while the next case carries it out before returning. The
            // zone must hear the same single exit from both.
            case How::DestroyObject: Destroy(visitor.gameObject()); break;
            case How::DestroyImmediately: DestroyImmediate(visitor.gameObject()); break;
            case How::DisableBody: rb.enabled(false); break;  // a trigger pair needs the body
        }
        // More steps than the exit needs, so a repeated one would be recorded too.
        Step(3);
        EXPECT_EQ(zoneLog.events, (Events{"TriggerExit:visitor"}));
        EXPECT_EQ(exitOther, "visitor") << "the exit names the collider while it still exists";
        DestroyImmediate(zone.gameObject());
        // In the two destroy cases the visitor is already gone and its reference dangles, so it
        // must not be touched.
        if (how != How::DestroyObject && how != How::DestroyImmediately) DestroyImmediate(visitor.gameObject());
    }
}

TEST_F(ContactTest, ReEnablingWhileInsideEntersAgain) {
    auto& zone = Box("zone", {0, 0, 0}, Vector3(2));
    zone.isTrigger(true);
    auto& visitor = Sphere("visitor", {0, 0, 0});
    Body(visitor, true);
    auto& log = Recorder(zone);
    Step();
    visitor.enabled(false);
    // Both calls fall between two steps, so no step sees the collider disabled. Leaving and coming
    // back must still be reported, the exit first.
    visitor.enabled(true);
    Step();
    EXPECT_EQ(log.events, (Events{"TriggerEnter:visitor", "TriggerExit:visitor", "TriggerEnter:visitor"}));
}

TEST_F(ContactTest, HandlersMayDestroyEitherSideDuringDispatch) {
    auto& zone = Box("zone", {0, 0, 0}, Vector3(4));
    zone.isTrigger(true);
    auto& first = Sphere("first", {0, 0, 0});
    auto& second = Sphere("second", {1, 0, 0});
    Body(first, true);
    Body(second, true);
    auto& zoneLog = Recorder(zone);
    // Attached second, so it is called after zoneLog, when the visitor has already been destroyed.
    auto& laterOnZone = Recorder(zone);
    // These two logs die with their objects in the first step, so they can't be read afterwards.
    auto& firstLog = Recorder(first);
    auto& secondLog = Recorder(second);
    // The zone's first handler removes whatever enters, at once; its second handler and the visitor's
    // own handlers must then be skipped, not called with a dead collider.
    zoneLog.onEvent = [&](const std::string& kind, Collider& other) {
        if (kind == "TriggerEnter") DestroyImmediate(other.gameObject());
    };
    Step();
    // Destroying the first visitor must not end the dispatch: the second one's pair still has to
    // be delivered.
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2);
    EXPECT_TRUE(laterOnZone.events.empty());
    (void)firstLog;
    (void)secondLog;
    Step(2);
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 0);

    // A handler that destroys its own object (queued) during dispatch.
    auto& third = Sphere("third", {0, 0, 0});
    Body(third, true);
    auto& thirdLog = Recorder(third);
    thirdLog.onEvent = [&](const std::string& kind, Collider&) {
        // Queued, unlike above, so the object outlives this handler and the zone still hears both
        // its enter and its exit.
        if (kind == "TriggerEnter") Destroy(third.gameObject());
    };
    zoneLog.Clear();
    // Otherwise the zone's hook would destroy the third sphere at once, before its own handler
    // could run.
    zoneLog.onEvent = nullptr;
    Step(3);
    EXPECT_EQ(zoneLog.events, (Events{"TriggerEnter:third", "TriggerExit:third"}));
}

TEST_F(ContactTest, BodyObjectHearsAboutItsChildColliders) {
    auto& ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& root = Object("root", {0, 1.0f, 0});
    // The body sits on the root and the collider on its child, so the root has no shape of its own
    // and hears of contacts only through the body.
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity(true);
    GameObject& foot = Object("foot", {0, 0.5f, 0}, &root.transform());
    foot.AddComponent<SphereCollider>();
    auto& rootLog = root.AddComponent<ContactLog>();
    auto& footLog = foot.AddComponent<ContactLog>();
    auto& groundLog = Recorder(ground);
    Step(30);
    EXPECT_EQ(rootLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(footLog.Count("CollisionEnter"), 1);
    // The event names the object that carries the collider, while the rigidbody and transform
    // below are those of the body's object.
    EXPECT_EQ(groundLog.events.front(), "CollisionEnter:foot");
    ASSERT_FALSE(groundLog.collisions.empty());
    EXPECT_EQ(groundLog.collisions.front().rigidbody, &rb);
    EXPECT_EQ(groundLog.collisions.front().transform, &root.transform());
}

TEST_F(ContactTest, ExceptionsInHandlersAreContained) {
    // Announces that errors will be logged, which the test would otherwise have to answer for.
    ExpectErrors();
    auto& zone = Box("zone", {0, 0, 0}, Vector3(2));
    zone.isTrigger(true);
    auto& visitor = Sphere("visitor", {0, 0, 0});
    Body(visitor, true);
    auto& thrower = Recorder(zone);
    // Throws at each event, so the enter and the stay are both hit.
    thrower.onEvent = [](const std::string&, Collider&) { throw std::runtime_error("boom"); };
    auto& visitorLog = Recorder(visitor);
    Step(2);
    // The visitor's handler belongs to the same pair and must be called although the zone's has
    // thrown.
    EXPECT_EQ(visitorLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(visitorLog.Count("TriggerStay"), 1);
    // At least one logged error for each of the two steps.
    EXPECT_GE(log().CountContaining(LogLevel::Error, "boom"), 2u);
}

}  // namespace
}  // namespace platform::testing
