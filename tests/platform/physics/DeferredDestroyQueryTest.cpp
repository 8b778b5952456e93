/*
 * Checks, for a destroyed object, a destroyed component and a destroyed parent in turn, that ray,
 * sphere and capsule queries pass over the nearer box and report just the one behind it.
 */
#include <array>
#include <span>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class DeferredDestroyQueryTest : public PhysicsTest {};

// Queried after a deferred Destroy in the same frame, a collider is gone although it is freed only at
// the end of the frame.
TEST_F(DeferredDestroyQueryTest, QueriesSkipCollidersDestroyedEarlierInTheFrame) {
    enum class How { Object, Collider, Parent };
    for (How how : {How::Object, How::Collider, How::Parent}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject& parent = Object("parent", Vector3(0));
        auto& near = Object("near", Vector3(0, 0, 5), &parent.transform()).AddComponent<BoxCollider>();
        auto& far = Box("far", Vector3(0, 0, 10));
        Step();  // both are in the world

        switch (how) {
            case How::Object: Destroy(near.gameObject()); break;
            case How::Collider: Destroy(near); break;
            case How::Parent: Destroy(parent); break;
        }
        const Ray ray(Vector3(0), Vector3(0, 0, 1));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        EXPECT_EQ(hit.collider.get(), &far);
        const auto all = Physics::RaycastAll(ray);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider.get(), &far);
        std::array<RaycastHit, 4> hits;
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits), 1);
        EXPECT_EQ(hits[0].collider.get(), &far);
        std::array<Collider*, 4> found{};
        // The sphere spans z = 4 to 6 and the far box starts at z = 9.5, so a count of 0 means the
        // near box was skipped.
        EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0, 5), 1.0f, found), 0);
        EXPECT_EQ(Physics::OverlapCapsuleNonAlloc(Vector3(0, -1, 5), Vector3(0, 1, 5), 1.0f, found), 0);

        Step();
        DestroyImmediate(far.gameObject());
        // The step has finished the pending destruction, so in the Parent case `parent` no longer
        // refers to a live object. Otherwise it still exists and must go before the next round.
        if (how != How::Parent) DestroyImmediate(parent);
    }
}

}  // namespace
}  // namespace platform::testing
