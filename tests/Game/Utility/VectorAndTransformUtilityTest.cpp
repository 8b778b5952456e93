/*
 * Checks the vector, transform and axis helpers against small scenes whose answers can be worked
 * out by hand. Pure vector cases run as plain tests, while cases that need live transforms build
 * objects through an engine fixture. Computed positions go through a tolerant comparison; values
 * handed back unchanged are compared exactly or by address.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Game/AxisUtility.h"
#include "Game/TransformUtility.h"
#include "Game/Vector3Utility.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::Axis;
using Game::AxisUtility;
using Game::TransformUtility;
using Game::Vector3Utility;
using platform::Transform;
using platform::Vector3;

// The tolerance applies to each component separately, so a failure shows which axis is off.
// Results that went through a rotation need it, because a 90 degree turn is not exact in floats.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// An empty component type of its own, so a typed search can match only the objects a test has
// marked.
class Marker : public platform::Behaviour {};

class TransformUtilityTest : public platform::testing::EngineTest {
protected:
    Transform& At(const char* name, const Vector3& p) {
        Transform& t = CreateObject(name).transform();
        t.position(p);
        return t;
    }
};

TEST(Vector3Utility, DirectionIsNotNormalised) {
    // End minus start: (4-1, 4-0, 0) = (3, 4, 0), length 5. A normalised result would be (0.6,
    // 0.8, 0).
    const Vector3 d = Vector3Utility::GetDirection({1, 0, 0}, {4, 4, 0});
    EXPECT_EQ(d, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(platform::math::Magnitude(d), 5.0f);
}

TEST(Vector3Utility, InRangeIncludesTheBoundary) {
    // A 3-4-5 triangle puts the distance at exactly 5, so the boundary is tested without rounding.
    EXPECT_TRUE(Vector3Utility::IsInRange({0, 0, 0}, {3, 4, 0}, 5.0f));
    EXPECT_FALSE(Vector3Utility::IsInRange({0, 0, 0}, {3, 4, 0}, 4.99f));
}

TEST(Vector3Utility, GetClosestReturnsTheNearestWhereverItStands) {
    // A far first element must not hide a nearer one that comes before a middling one.
    const std::vector<Vector3> positions{{10, 0, 0}, {1, 0, 0}, {5, 0, 0}};
    EXPECT_EQ(Vector3Utility::GetClosest({0, 0, 0}, positions), Vector3(1, 0, 0));
    // Ties go to the earlier one.
    const std::vector<Vector3> tied{{0, 2, 0}, {2, 0, 0}, {0, 0, 2}};
    // All three lie at distance 2, so order alone decides; a less-or-equal comparison would return
    // (0, 0, 2).
    EXPECT_EQ(Vector3Utility::GetClosest({0, 0, 0}, tied), Vector3(0, 2, 0));
    EXPECT_FALSE(Vector3Utility::GetClosest({0, 0, 0}, {}).has_value());
}

TEST_F(TransformUtilityTest, LocalOffsetIsRotatedAndScaledByTheRelativeTransform) {
    Transform& relative = At("relative", {10, 0, 0});
    relative.rotation(platform::math::Euler(0, 90, 0));  // local +Z points along world +X
    relative.localScale({2, 2, 2});
    // The offset (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and lands on (12, 1, 0). Adding
    // the position of relative as well would give x = 22.
    const Vector3 moved = Vector3Utility::AddLocalOffSetInWorldSpace({10, 1, 0}, {0, 0, 1}, relative);
    ExpectNear(moved, {12, 1, 0});
}

TEST_F(TransformUtilityTest, SettersCopyWhatTheyNameAndKeepTheRest) {
    Transform& t = At("t", {1, 2, 3});
    Transform& target = At("target", {7, 8, 9});
    target.rotation(platform::math::Euler(0, 45, 0));
    target.localScale({3, 3, 3});

    TransformUtility::SetPositionIgnoreY(t, {5, 50, 6});
    ExpectNear(t.position(), {5, 2, 6});
    // Builds on the call before: x = 5 and z = 6 must survive, and only y changes, from 2 to 9.
    TransformUtility::SetPositionIgnoreXZ(t, {70, 9, 80});
    ExpectNear(t.position(), {5, 9, 6});

    TransformUtility::SetPositionAndRotation(t, target);
    ExpectNear(t.position(), {7, 8, 9});
    EXPECT_NEAR(platform::math::Angle(t.rotation(), target.rotation()), 0.0f, 1e-2f);
    // The target's scale is 3, so a scale still at 1 shows that this setter leaves it alone; Match
    // below copies it.
    ExpectNear(t.localScale(), {1, 1, 1});

    TransformUtility::Match(t, target);
    ExpectNear(t.localScale(), {3, 3, 3});
    EXPECT_FLOAT_EQ(TransformUtility::Distance(At("a", {0, 0, 0}), At("b", {0, 3, 4})), 5.0f);
}

TEST_F(TransformUtilityTest, GetClosestTransformIsTheNearestAndSkipsMissingEntries) {
    Transform& source = At("source", {0, 0, 0});
    Transform& far = At("far", {10, 0, 0});
    Transform& nearest = At("nearest", {1, 0, 0});
    Transform& middle = At("middle", {5, 0, 0});
    // At 0.5 this one is closer than nearest at 1, so it would win if destroyed entries were not
    // skipped.
    Transform& gone = At("gone", {0.5f, 0, 0});
    std::vector<platform::Ref<Transform>> list{&far, &gone, &nearest, &middle};
    platform::DestroyImmediate(gone.gameObject());

    EXPECT_EQ(TransformUtility::GetClosest(source, list), &nearest);
    EXPECT_EQ(TransformUtility::GetClosest(source, std::vector<Transform*>{}), nullptr);
}

TEST_F(TransformUtilityTest, GetClosestOfATypeConsidersEveryCandidateCarryingIt) {
    Transform& source = At("source", {0, 0, 0});
    Transform& first = At("first", {1, 0, 0});
    Transform& plain = At("plain", {0.5f, 0, 0});
    Transform& other = At("other", {3, 0, 0});
    Marker& firstMarker = first.gameObject().AddComponent<Marker>();
    other.gameObject().AddComponent<Marker>();
    std::vector<Transform*> candidates{&first, &plain, &other};

    // The first candidate counts like any other; the nearer one without a Marker is passed over.
    EXPECT_EQ(TransformUtility::GetClosest<Marker>(source, candidates), &firstMarker);
    EXPECT_EQ(TransformUtility::GetClosest<Marker>(source, std::vector<Transform*>{&plain}), nullptr);
}

struct AxisCase {
    Axis axis;
    Vector3 world;
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << "axis " << int(c.axis); }
};

class AxisTable : public platform::testing::EngineTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisTable, ResolvesInWorldAndInLocalSpace) {
    const AxisCase c = GetParam();
    EXPECT_EQ(AxisUtility::Resolve(c.axis), c.world);
    Transform& local = CreateObject("local").transform();
    // This turn moves the X and Z axes but leaves Y in place, so the X and Z cases are the ones
    // that catch a lookup ignoring the local transform.
    local.rotation(platform::math::Euler(0, 90, 0));
    ExpectNear(AxisUtility::Resolve(c.axis, local), local.rotation() * c.world);
}

// Six signed axes, plus the value 9, which must resolve to the zero vector in both spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AxisTable,
                         ::testing::Values(AxisCase{Axis::X, {1, 0, 0}}, AxisCase{Axis::Y, {0, 1, 0}},
                                           AxisCase{Axis::Z, {0, 0, 1}},
                                           AxisCase{Axis::X_Negative, {-1, 0, 0}},
                                           AxisCase{Axis::Y_Negative, {0, -1, 0}},
                                           AxisCase{Axis::Z_Negative, {0, 0, -1}},
                                           AxisCase{Axis(9), {0, 0, 0}}));

}  // namespace
