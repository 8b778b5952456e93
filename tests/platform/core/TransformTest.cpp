/*
 * Checks the axis and angle conventions, the conversion between local and world values, and
 * reparenting. Angles are in degrees, and an unrotated transform looks along +z with +x to its
 * right. Results are compared within a tolerance, since rotations go through floating-point
 * quaternions.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, AxesAndEulerConventions) {
    auto& t = CreateObject().transform();
    t.eulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    t.eulerAngles({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0}) ;  // pitching by +90 looks down
    t.eulerAngles({0, 0, 90});
    ExpectNear(t.right(), {0, 1, 0});
    // Z, then X, then Y.
    Quaternion q = math::Euler(30, 40, 50);
    Quaternion expected = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    // q and -q are the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-5f);
    ExpectNear(math::EulerAngles(q), {30, 40, 50}, 1e-2f);
    // Angles come back between 0 and 360: -10 reads as 350, and 370 as 10.
    ExpectNear(math::EulerAngles(math::Euler(-10, 370, 0)), {350, 10, 0}, 1e-2f);
}

TEST_F(TransformTest, WorldValuesThroughAParent) {
    auto& parent = CreateObject("p").transform();
    parent.position({10, 0, 0});
    parent.eulerAngles({0, 90, 0});
    parent.localScale({2, 2, 2});
    auto& child = CreateObject("c", &parent).transform();
    child.localPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    // A vector takes the parent's scale and a direction does not; neither takes its position.
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    child.position({10, 5, 0});
    // The offset from the parent is (0, 5, 0), and its scale of 2 halves that.
    ExpectNear(child.localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    auto& a = CreateObject("a").transform();
    a.position({5, 0, 0});
    a.eulerAngles({0, 45, 0});
    auto& c = CreateObject("c").transform();
    c.position({1, 2, 3});
    c.SetParent(&a, true);
    ExpectNear(c.position(), {1, 2, 3});
    EXPECT_EQ(c.parent(), &a);
    EXPECT_EQ(a.childCount(), 1);
    // With false the local values stay, and without a parent they are the world values too.
    c.SetParent(nullptr, false);
    ExpectNear(c.position(), c.localPosition());
    EXPECT_EQ(a.childCount(), 0);
    // A transform cannot move below its own descendant.
    auto& child = CreateObject("child", &c).transform();
    c.SetParent(&child);
    // The request is refused, as it would close a loop, and c keeps its old parent, here none.
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(c.Find("child"), &child);
    EXPECT_EQ(c.Find("missing"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto& off = CreateObject("off");
    off.SetActive(false);
    auto& g = CreateObject("g");
    g.transform().SetParent(&off.transform());
    EXPECT_FALSE(g.activeInHierarchy());
    g.transform().SetParent(nullptr);
    EXPECT_TRUE(g.activeInHierarchy());
}

TEST_F(TransformTest, LookRotationAndLookAt) {
    ExpectNear(math::LookRotation({0, 0, 1}) * Vector3(0, 0, 1), {0, 0, 1});
    ExpectNear(math::LookRotation({1, 0, 0}) * Vector3(0, 1, 0), {0, 1, 0});
    // Looking straight up leaves the usual up vector parallel to the view, yet forward must still
    // come out right.
    ExpectNear(math::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
    // A zero vector has no direction, so the result is the identity rotation.
    EXPECT_EQ(math::LookRotation({0, 0, 0}), math::Identity());
    auto& t = CreateObject().transform();
    t.position({1, 1, 1});
    t.LookAt(Vector3(1, 1, 5));
    ExpectNear(t.forward(), {0, 0, 1});
    t.SetPositionAndRotation({0, 0, 0}, math::Euler(0, 180, 0));
    ExpectNear(t.forward(), {0, 0, -1});
}

}  // namespace
}  // namespace platform::testing
