/*
 * Checks which colliders the sphere and capsule overlap queries report and how many they write
 * into the caller's buffer. Most scenes are a row of small spheres or a single shape, with the
 * query radius chosen just above or just below the distance to the surface, so that a small error
 * in the geometry changes the count. Where a shape is turned after its collider was added,
 * SyncTransforms runs before the query, because no step does it.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class OverlapTest : public PhysicsTest {
protected:
    // Five small spheres in a row along x, at x = 0..4.
    void Row() {
        for (int i = 0; i < 5; ++i) row_[std::size_t(i)] = &Sphere("s" + std::to_string(i), {float(i), 0, 0}, 0.25f);
    }
    std::array<SphereCollider*, 5> row_{};
};

// Searches just the first `count` entries, the part the query filled; `count` must not exceed the
// size of `found`.
bool Holds(std::span<Collider*> found, int count, const Collider* c) {
    return std::find(found.begin(), found.begin() + count, c) != found.begin() + count;
}

TEST_F(OverlapTest, SphereFindsTheCollidersItTouches) {
    Row();
    std::array<Collider*, 8> found{};
    // The query covers x = 0.5 to 3.5. The end spheres stop at 0.25 and start at 3.75, so the
    // middle three are left.
    const int n = Physics::OverlapSphereNonAlloc({2, 0, 0}, 1.5f, found);
    ASSERT_EQ(n, 3);
    for (int i : {1, 2, 3}) EXPECT_TRUE(Holds(found, n, row_[std::size_t(i)])) << i;
}

TEST_F(OverlapTest, NeverWritesMoreThanTheBufferHolds) {
    Row();
    std::array<Collider*, 4> buffer{};
    buffer.fill(nullptr);
    // All five spheres are in reach, but the span covers two of the four slots. The result is the
    // number written, not the number touched, and the null in slot 2 shows that nothing went past
    // the span.
    const int n = Physics::OverlapSphereNonAlloc({2, 0, 0}, 10.0f, std::span<Collider*>(buffer.data(), 2));
    EXPECT_EQ(n, 2);
    EXPECT_NE(buffer[0], nullptr);
    EXPECT_NE(buffer[1], nullptr);
    EXPECT_EQ(buffer[2], nullptr);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 10.0f, std::span<Collider*>()), 0);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 0}, {4, 0, 0}, 1.0f, std::span<Collider*>(buffer.data(), 3)), 3);
}

TEST_F(OverlapTest, CapsuleIsEveryPointNearTheSegment) {
    Row();
    std::array<Collider*, 8> found{};
    // The segment runs 2 above the row: the spheres' surfaces are 1.75 away.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 2, 0}, {4, 2, 0}, 1.76f, found), 5);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 2, 0}, {4, 2, 0}, 1.74f, found), 0);
    // A short capsule above x = 0..1 reaches the first two only.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 1, 0}, {1, 1, 0}, 0.8f, found), 2);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({5, 0, 0}, {5, 0, 0}, 0.76f, found), 1) << "a point segment is a sphere";
}

// Shapes are tested exactly, not by their bounding boxes.
TEST_F(OverlapTest, TestsTheShapesNotTheirBounds) {
    // `build` is a function so that each shape is created just before its own query and is alone
    // in the world.
    struct Case {
        const char* name;
        std::function<Collider&(OverlapTest&)> build;
        Vector3 center;
        float radius;
        bool overlaps;
    };
    // The capsule's core segment ends at y = 1.5, so (0.6, 1.9) is sqrt(0.36 + 0.16) - 0.5 = 0.22
    // from its cap and radius 0.2 misses, although its bounds are 0.1 away. The last mesh case is
    // 0.5 from the quad's plane but 0.87 from its nearest corner, so radius 0.6 must miss.
    const Case cases[] = {
        // A cube turned 45 degrees about z is a diamond: (1.2, 1.2) lies inside its bounds, 0.7 from its edge.
        {"turned box, near corner of its bounds",
         [](OverlapTest& t) -> Collider& {
             auto& b = t.Box("box", {0, 0, 0}, Vector3(2));
             b.transform().rotation(math::Euler(0, 0, 45));
             return b;
         },
         {1.2f, 1.2f, 0}, 0.6f, false},
        {"turned box, just reaching its edge",
         [](OverlapTest& t) -> Collider& {
             auto& b = t.Box("box", {0, 0, 0}, Vector3(2));
             b.transform().rotation(math::Euler(0, 0, 45));
             return b;
         },
         {1.2f, 1.2f, 0}, 0.75f, true},
        {"capsule beside its cap",
         [](OverlapTest& t) -> Collider& { return t.Capsule("capsule", {0, 0, 0}, 0.5f, 4.0f); },
         {0.6f, 1.9f, 0}, 0.2f, false},
        {"capsule at its side", [](OverlapTest& t) -> Collider& { return t.Capsule("capsule", {0, 0, 0}, 0.5f, 4.0f); },
         {0.6f, 1.0f, 0}, 0.2f, true},
        {"mesh surface in reach", [](OverlapTest& t) -> Collider& { return t.Quad("quad", {0, 0, 0}); },
         {0.5f, 0.9f, 0.9f}, 0.51f, true},
        {"mesh surface out of reach", [](OverlapTest& t) -> Collider& { return t.Quad("quad", {0, 0, 0}); },
         {0.5f, 1.5f, 1.5f}, 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& target = c.build(*this);
        Physics::SyncTransforms();  // builders may turn or scale after adding the collider
        std::array<Collider*, 2> found{};
        EXPECT_EQ(Physics::OverlapSphereNonAlloc(c.center, c.radius, found), c.overlaps ? 1 : 0);
        // The next case expects at most one hit, so this shape must be gone at once.
        DestroyImmediate(target.gameObject());
    }
}

TEST_F(OverlapTest, CapsuleAgainstATurnedBoxAndAMesh) {
    auto& box = Box("box", {0, 0, 0}, Vector3(2));
    box.transform().rotation(math::Euler(0, 0, 45));
    Physics::SyncTransforms();
    std::array<Collider*, 2> found{};
    // A vertical segment at x = 2 is 2 - sqrt(2) from the diamond's corner.
    const float gap = 2.0f - std::sqrt(2.0f);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({2, -3, 0}, {2, 3, 0}, gap + 0.01f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({2, -3, 0}, {2, 3, 0}, gap - 0.01f, found), 0);
    // The box would also touch the segments below and spoil the counts for the quad.
    DestroyImmediate(box.gameObject());

    Quad("quad", {0, 0, 0});
    // A segment crossing the quad touches it even with radius 0; one parallel to it 0.3 away needs 0.3.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({-1, 0.2f, 0.2f}, {1, 0.2f, 0.2f}, 0.0f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0.3f, -3, 0}, {0.3f, 3, 0}, 0.31f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0.3f, -3, 0}, {0.3f, 3, 0}, 0.29f, found), 0);
}

TEST_F(OverlapTest, MaskAndTriggerRule) {
    Row();
    row_[1]->gameObject().layer(9);
    row_[2]->isTrigger(true);
    std::array<Collider*, 8> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 1.5f, found), 3);
    // Spheres 1, 2 and 3 are in reach. Leaving out layer 9 drops sphere 1; ignoring triggers,
    // further down, drops sphere 2 instead.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 1.5f, found, ~(1 << 9)), 2);
    const int n = Physics::OverlapSphereNonAlloc({2, 0, 0}, 1.5f, found, 1 << 9);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0], row_[1]);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 1.5f, found, Physics::AllLayers, QueryTriggerInteraction::Ignore), 2);
    Physics::queriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({1, 0, 0}, {3, 0, 0}, 0.1f, found), 2);
    // An explicit Collide overrides the global setting, so the trigger counts again.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({1, 0, 0}, {3, 0, 0}, 0.1f, found, Physics::AllLayers,
                                              QueryTriggerInteraction::Collide),
              3);
}

TEST_F(OverlapTest, WithoutAPhysicsSystemNothingIsFound) {
    Row();
    TestEngine other;  // the newest engine is current, and it has no physics system
    std::array<Collider*, 8> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, found), 0);
    // This ray would hit the row if the first engine were still the one asked.
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
}

}  // namespace
}  // namespace platform::testing
