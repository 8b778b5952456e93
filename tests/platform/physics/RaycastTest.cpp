/*
 * Casts rays at colliders whose surfaces sit at known places and compares the collider hit,
 * distance, normal and point with values worked out by hand. A table of builders covers the
 * shapes, and the later tests cover misses, ordering, layer masks, triggers and the timing of
 * changes. Queries read the physics world rather than the live transforms, so a moved, turned or
 * scaled object shows its new pose after SyncTransforms, a step, or with auto sync on. Edits to
 * the collider itself, such as its size or enabled flag, show in the next query without that.
 */
#include <cmath>
#include <functional>

#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class RaycastTest : public PhysicsTest {};

struct RayCase {
    const char* name;
    // Creates the shape through the fixture and returns a reference that stays valid until the
    // loop destroys its object.
    std::function<Collider&(RaycastTest&)> build;
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
};

// Builders need the fixture; the table is filled in the test.
TEST_F(RaycastTest, HitsEachShapeAtItsSurface) {
    const float diagonal = std::sqrt(2.0f);
    const RayCase cases[] = {
        {"box face", [](RaycastTest& t) -> Collider& { return t.Box("box", {5, 0, 0}, Vector3(2)); }, {0, 0, 0},
         {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"box turned 45 degrees",
         [](RaycastTest& t) -> Collider& {
             auto& b = t.Box("box", {5, 0, 0}, Vector3(2));
             // The turn points an edge at the ray, 5 - 1.414 = 3.586 away. The ray runs at z = 0.1
             // to avoid that edge, where two normals would be equally right, and meets the sloping
             // face 0.1 later, at 3.686.
             b.transform().rotation(math::Euler(0, 45, 0));
             return b;
         },
         {0, 0, 0.1f}, {1, 0, 0}, 5.0f - diagonal + 0.1f, {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"box hit from above", [](RaycastTest& t) -> Collider& { return t.Box("box", {0, 0, 0}, {4, 1, 4}); },
         {1, 10, 1}, {0, -1, 0}, 9.5f, {0, 1, 0}},
        {"sphere", [](RaycastTest& t) -> Collider& { return t.Sphere("sphere", {5, 0, 0}, 1.0f); }, {0, 0, 0},
         {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"sphere on a scaled object grows with the largest axis",
         [](RaycastTest& t) -> Collider& {
             auto& s = t.Sphere("sphere", {5, 0, 0}, 1.0f);
             // Only Y is stretched, yet the radius becomes 1 * 2 = 2 in all directions, so the ray
             // along X hits at 5 - 2 = 3.
             s.transform().localScale({1, 2, 1});
             return s;
         },
         {0, 0, 0}, {1, 0, 0}, 3.0f, {-1, 0, 0}},
        {"sphere with a centre offset",
         [](RaycastTest& t) -> Collider& {
             auto& s = t.Sphere("sphere", {5, 0, 0}, 1.0f);
             s.center({0, 0, 3});
             return s;
         },
         {0, 0, 3}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"capsule side", [](RaycastTest& t) -> Collider& { return t.Capsule("capsule", {5, 0, 0}, 0.5f, 3.0f); },
         {0, 0, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"capsule cap", [](RaycastTest& t) -> Collider& { return t.Capsule("capsule", {5, 0, 0}, 0.5f, 3.0f); },
         {5, 10, 0}, {0, -1, 0}, 8.5f, {0, 1, 0}},
        {"capsule along Z, end on",
         [](RaycastTest& t) -> Collider& { return t.Capsule("capsule", {0, 0, 5}, 0.5f, 4.0f, 2); }, {0, 0, 0},
         {0, 0, 1}, 3.0f, {0, 0, -1}},
        {"mesh front face", [](RaycastTest& t) -> Collider& { return t.Quad("quad", {5, 0, 0}); }, {0, 0.5f, 0.5f},
         {1, 0, 0}, 5.0f, {-1, 0, 0}},
        {"mesh back face", [](RaycastTest& t) -> Collider& { return t.Quad("quad", {5, 0, 0}); }, {9, 0.5f, 0.5f},
         {-1, 0, 0}, 4.0f, {1, 0, 0}},
        {"mesh on a rotated, scaled object",
         [](RaycastTest& t) -> Collider& {
             auto& q = t.Quad("quad", {0, 0, 5});
             q.transform().rotation(math::Euler(0, 90, 0));  // the quad's x = 0 plane now faces along z
             // The quad reaches 1 unit from its centre before scaling and 3 after, so the ray at
             // (2.5, 2.5) hits only if the scale is applied.
             q.transform().localScale({1, 3, 3});
             return q;
         },
         {2.5f, 2.5f, 0}, {0, 0, 1}, 5.0f, {0, 0, -1}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& target = c.build(*this);
        Physics::SyncTransforms();  // builders may turn or scale after adding the collider
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider.get(), &target);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.normal, c.normal);
        // The point is rebuilt from the ray, which ties hit.point and hit.distance to each other
        // as well as to the table.
        ExpectNear(hit.point, c.origin + math::Normalized(c.direction) * c.distance);
        // Many rows build at (5, 0, 0), so a collider left behind could take the next row's hit.
        DestroyImmediate(target.gameObject());
    }
}

TEST_F(RaycastTest, MissesWhatLiesBesideBeyondOrBehindTheRay) {
    // The cube spans 4 to 6 on X and -1 to 1 on Y and Z. The near face at 4 is why a length of
    // 3.99 misses and 4.01 hits.
    Box("box", {5, 0, 0}, Vector3(2));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));           // pointing away
    EXPECT_FALSE(Physics::Raycast({0, 1.01f, 0}, {1, 0, 0}));        // passes just above
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.99f));     // too short
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.01f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));            // no direction
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.0f));
}

// The origin is inside a box spanning -1 to 1. Neither the box nor its exit face at x = 1 may be
// reported, so the first hit is the sphere at 6 - 1 = 5.
TEST_F(RaycastTest, IgnoresTheColliderHoldingTheOriginButHitsTheNextOne) {
    Box("around", {0, 0, 0}, Vector3(2));
    auto& far = Sphere("far", {6, 0, 0}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &far);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}

TEST_F(RaycastTest, ReportsTheNearestAndAllHitsInDistanceOrder) {
    auto& a = Box("a", {3, 0, 0});
    auto& b = Box("b", {6, 0, 0});
    auto& c = Box("c", {9, 0, 0});
    // This box shares its X position with b but lies 5 units off the ray, so it must not be
    // counted among the hits.
    Box("aside", {6, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.collider.get(), &a);

    const std::vector<RaycastHit> all = Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}));
    // Stops the test on a wrong count, since the lines below index three elements.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider.get(), &a);
    EXPECT_EQ(all[1].collider.get(), &b);
    EXPECT_EQ(all[2].collider.get(), &c);
    // The default box has side 1, so the face of c is at 9 - 0.5 = 8.5.
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-4f);

    // A buffer smaller than the hit count keeps the nearest.
    RaycastHit two[2];
    // The return value is the number of hits written, 2, not the 3 that lie on the ray.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {1, 0, 0}), two), 2);
    EXPECT_EQ(two[0].collider.get(), &a);
    EXPECT_EQ(two[1].collider.get(), &b);
}

TEST_F(RaycastTest, LayerMaskSelectsByTheColliderObjectsLayer) {
    auto& box = Box("box", {5, 0, 0});
    box.gameObject().layer(8);
    // The mask holds one bit per layer: ~(1 << 8) selects everything except layer 8, and 1 << 8
    // selects that layer alone.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, physics::kInfinity, ~(1 << 8)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, physics::kInfinity, 1 << 8));
    // Layer 2 ("Ignore Raycast") is left out of the default mask.
    box.gameObject().layer(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, physics::kInfinity, Physics::AllLayers));
}

TEST_F(RaycastTest, TriggerRule) {
    auto& trigger = Box("trigger", {5, 0, 0});
    trigger.isTrigger(true);
    struct Case {
        bool global;
        QueryTriggerInteraction rule;
        bool hits;
    };
    // UseGlobal follows the flag. Ignore and Collide are paired with the opposite flag value, so
    // those rows pass only if the explicit rule wins.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true},
        {false, QueryTriggerInteraction::UseGlobal, false},
        {true, QueryTriggerInteraction::Ignore, false},
        {false, QueryTriggerInteraction::Collide, true},
    };
    // Has to run before the loop, which overwrites the setting.
    EXPECT_TRUE(Physics::queriesHitTriggers()) << "the global setting starts by hitting triggers";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "global " << c.global << ", rule " << int(c.rule));
        Physics::queriesHitTriggers(c.global);
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, physics::kInfinity, Physics::AllLayers, c.rule), c.hits);
    }
}

// There is no sync between a change and the query after it, so enabling, activation, size and the
// trigger flag must reach the physics world by themselves.
TEST_F(RaycastTest, ChangesTakeEffectAtOnce) {
    auto& box = Box("box", {5, 0, 0});
    box.enabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.enabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.gameObject().SetActive(true);
    // The box now spans -3 to 3 on Z, so a ray from z = -10 hits at 7, within its 7.1 limit. At
    // the old size the face would be 9.5 away and out of reach.
    box.size({1, 1, 6});
    EXPECT_TRUE(Physics::Raycast({5, 0, -10}, {0, 0, 1}, 7.1f));
    box.isTrigger(true);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, physics::kInfinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(RaycastTest, TransformsMovedByCodeAreSeenAfterASync) {
    auto& box = Box("box", {5, 0, 0});
    box.transform().position({5, 10, 0});
    // The transform is already at y = 10, but the ray still hits the old pose because nothing has
    // synced yet.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "queries see the last synced pose";
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.transform().position({5, 0, 0});
    Step();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "every step syncs";
    // With auto sync on, the move below is seen by the next query with no explicit sync or step.
    Physics::autoSyncTransforms(true);
    box.transform().position({5, 10, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(RaycastTest, HitNamesTheBodyTransformOfAnAttachedCollider) {
    GameObject& root = Object("root", {5, 0, 0});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity(false);
    GameObject& child = Object("child", {5, 0, 0}, &root.transform());
    auto& collider = child.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &collider);
    EXPECT_EQ(hit.rigidbody(), &rb);
    // The collider sits on the child, but the hit's transform is that of the object holding the
    // Rigidbody. Code that wants the child must go through hit.collider.
    EXPECT_EQ(hit.transform(), &root.transform());
}

}  // namespace
}  // namespace platform::testing
