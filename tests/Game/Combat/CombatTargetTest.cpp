/*
 * Checks that a combat target's aim point is its offset carried through the object's scale,
 * rotation and position, and that it can be attacked only while its flag is set and both its
 * object and the parent are active. The tests build objects through the shared fixture, change
 * these inputs and read the target again.
 */
#include "Game/Combat/CombatTarget.h"

#include <gtest/gtest.h>

#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::CombatTarget;
using platform::Vector3;

class CombatTargetTest : public combat_test::CombatTest {};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CombatTargetTest, AimPointFollowsPositionRotationAndScale) {
    platform::GameObject& g = CreateObject("unit");
    CombatTarget& t = g.AddComponent<CombatTarget>();
    EXPECT_EQ(t.position(), Vector3(0, 0, 0));

    t._targetPositionOffset = Vector3(0, 1, 0);
    g.transform().localScale(Vector3(2, 2, 2));
    ExpectNear(t.position(), Vector3(0, 2, 0));

    // Recomputed on every read: moving and turning the object moves the aim point.
    t._targetPositionOffset = Vector3(0, 0, 1);
    g.transform().position(Vector3(5, 0, 0));
    g.transform().rotation(platform::math::Euler(0, 90, 0));
    // The scale of 2 still applies, so the offset (0, 0, 1) becomes (0, 0, 2), the quarter turn
    // about y carries it to (2, 0, 0), and the position adds 5 on x.
    ExpectNear(t.position(), Vector3(7, 0, 0));
}

TEST_F(CombatTargetTest, AttackableNeedsTheFlagAndAnActiveHierarchy) {
    platform::GameObject& parent = CreateObject("squad");
    platform::GameObject& g = CreateObject("unit", &parent.transform());
    CombatTarget& t = g.AddComponent<CombatTarget>();
    EXPECT_TRUE(t.canBeAttacked());

    t.CanBeAttacked(false);
    EXPECT_FALSE(t.canBeAttacked());
    // The flag is set again so that the false results below can come only from the inactive parent
    // or object.
    t.CanBeAttacked(true);

    parent.SetActive(false);
    EXPECT_FALSE(t.canBeAttacked());
    parent.SetActive(true);
    g.SetActive(false);
    EXPECT_FALSE(t.canBeAttacked());
    g.SetActive(true);
    EXPECT_TRUE(t.canBeAttacked());

    // A disabled component on an active object is still a target: only the flag and the objects count.
    t.enabled(false);
    EXPECT_TRUE(t.canBeAttacked());
}

}  // namespace
