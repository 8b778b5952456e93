/*
 * Exercises the matrix of ignored layer pairs, per-object layers and the settings asset that
 * configures both. The contact tests place a kinematic sphere inside a trigger box, step the world
 * and compare the recorded callbacks, clearing the log between phases so that each comparison
 * covers one change. The settings tests read the results back through the static Physics and
 * LayerMask calls.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/physics/PhysicsSettings.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class LayerTest : public PhysicsTest {
protected:
    using Events = std::vector<std::string>;
    // Names are set and read through static LayerMask calls, so those a settings test applies must
    // not carry over to the next test.
    ~LayerTest() override { LayerMask::ResetLayerNames(); }

    // A trigger zone on layer 9 with a kinematic visitor on layer 8 inside it.
    void TouchingPair() {
        zone_ = &Box("zone", {0, 0, 0}, Vector3(2));
        zone_->isTrigger(true);
        zone_->gameObject().layer(9);
        visitor_ = &Sphere("visitor", {0, 0, 0});
        visitor_->gameObject().layer(8);
        Body(*visitor_, true);
        // The log sits on the zone, so its entries name the other side, the visitor.
        log_ = &Recorder(*zone_);
    }
    BoxCollider* zone_ = nullptr;
    SphereCollider* visitor_ = nullptr;
    ContactLog* log_ = nullptr;
};

TEST_F(LayerTest, MatrixIsSymmetricAndStartsAllColliding) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
}

TEST_F(LayerTest, IgnoredLayersMakeNoContacts) {
    Physics::IgnoreLayerCollision(8, 9);
    TouchingPair();
    Step(3);
    EXPECT_TRUE(log_->events.empty());

    // Solid bodies fall through a floor whose layer they ignore.
    Physics::IgnoreLayerCollision(10, 11);
    // The floor spans y = -11 to -10 and the ball's lowest point starts at -9.9. A ball that
    // collided would rest near y = -9.5, so a centre below -11 has gone right through.
    auto& floor = Box("floor", {0, -10.5f, 0}, {10, 1, 10});
    floor.gameObject().layer(10);
    auto& ball = Sphere("ball", {0, -9.4f, 0});
    ball.gameObject().layer(11);
    Body(ball, false, true);
    StepSeconds(1.0);
    EXPECT_LT(ball.transform().position().y, -11.0f);
}

TEST_F(LayerTest, ChangingTheMatrixWhileTouchingEndsAndRestartsTheContact) {
    TouchingPair();
    Step(2);
    ASSERT_EQ(log_->events, (Events{"TriggerEnter:visitor", "TriggerStay:visitor"}));
    log_->Clear();
    Physics::IgnoreLayerCollision(8, 9);
    Step(2);
    // Two steps but a single entry: the exit is reported once, and no stay follows it.
    EXPECT_EQ(log_->events, (Events{"TriggerExit:visitor"}));
    log_->Clear();
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(log_->events, (Events{"TriggerEnter:visitor"}));
}

TEST_F(LayerTest, ChangingAnObjectsLayerTakesEffectAtOnce) {
    Physics::IgnoreLayerCollision(8, 12);
    TouchingPair();
    Step(2);
    log_->Clear();
    // Layers 8 and 12 already ignore each other, so this change alone must end the contact;
    // neither object moves.
    zone_->gameObject().layer(12);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, found, 1 << 12), 1) << "queries see the new layer";
    Step();
    EXPECT_EQ(log_->events, (Events{"TriggerExit:visitor"}));
    log_->Clear();
    zone_->gameObject().layer(9);
    Step();
    EXPECT_EQ(log_->events, (Events{"TriggerEnter:visitor"}));

    // The body's layer counts for its compound shape.
    log_->Clear();
    // The same ignored pair with the sides swapped: now the visitor, which has the body, is on 12
    // and the zone on 8. Changing the visitor alone would leave 12 against 9, which still collide.
    visitor_->gameObject().layer(12);
    zone_->gameObject().layer(8);
    Step();
    EXPECT_EQ(log_->events, (Events{"TriggerExit:visitor"}));
}

TEST_F(LayerTest, SettingsAssetConfiguresLayersMatrixGravityAndTriggers) {
    auto& settings = engine().CreateAsset<PhysicsSettings>();
    settings.layerNames = {{8, "Player"}, {9, "Enemy"}, {10, "Shots"}};
    // A layer may be given by name or by its number as text; the second entry makes layer 9 ignore
    // itself.
    settings.ignoredCollisions = {{"Player", "Shots"}, {"9", "9"}};
    settings.gravity = {0, -20, 0};
    settings.queriesHitTriggers = false;
    settings.Apply();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 10));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
    EXPECT_FALSE(Physics::queriesHitTriggers());

    // Applying again starts from a clean matrix.
    settings.ignoredCollisions = {};
    settings.Apply();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
}

TEST_F(LayerTest, SettingsReportLayersTheyCannotResolve) {
    ExpectErrors();
    auto& settings = engine().CreateAsset<PhysicsSettings>();
    settings.layerNames = {{40, "Nowhere"}};
    // Layer 40 gives the single range error. "NoSuchLayer" and "32" give one unknown-layer error
    // each, while their partners resolve.
    settings.ignoredCollisions = {{"NoSuchLayer", "Default"}, {"32", "1"}};
    settings.Apply();
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "not between 0 and 31"), 1u);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "unknown layer"), 2u);
}

TEST_F(LayerTest, ASystemAddedLaterAppliesTheNewestSettings) {
    TestEngine fresh;
    auto& older = fresh.engine().CreateAsset<PhysicsSettings>();
    older.gravity = {0, -1, 0};
    auto& newer = fresh.engine().CreateAsset<PhysicsSettings>();
    newer.gravity = {0, -2, 0};
    // Both assets exist before the system and the test never calls Apply, so adding the system
    // must itself pick up the settings; -2 shows that the asset created last wins.
    auto& system = fresh.engine().AddSystem<PhysicsSystem>();
    EXPECT_EQ(system.gravity(), Vector3(0, -2, 0));
}

}  // namespace
}  // namespace platform::testing
