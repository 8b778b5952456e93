/*
 * Checks clamping and random draws at their edges. Clamping is tested by a table that sends each
 * row through the float and the integer overloads, plus direct calls to the helpers. The random
 * tests seed the shared generator first, then draw often enough to see every value of a small
 * range or to check a bound on each draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>

#include "Game/MathUtility.h"
#include "Game/RandomUtility.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace {

using Game::ClampType;
using Game::MathUtility;
using Game::RandomUtility;

// The numbers are stored as floats and must be whole, because the integer check casts them; a
// value of 5.5 would be cut to 5 and could fall on the other side of a limit.
struct ClampCase {
    ClampType type;
    float value, min, max, expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) {
        *os << "type " << int(c.type) << " value " << c.value << " in [" << c.min << ", " << c.max << "]";
    }
};

class ClampTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTable, FloatAndIntegerFormsAgree) {
    const ClampCase c = GetParam();
    EXPECT_EQ(MathUtility::Clamp(c.type, c.value, c.min, c.max), c.expected);
    EXPECT_EQ(MathUtility::Clamp(c.type, int(c.value), int(c.min), int(c.max)), int(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClampTable,
    ::testing::Values(ClampCase{ClampType::Looped, 6, 0, 5, 0},   // past the top: bottom
                      ClampCase{ClampType::Looped, -1, 0, 5, 5},  // past the bottom: top
                      ClampCase{ClampType::Looped, 20, 0, 5, 0},  // no modulo, whatever the distance
                      ClampCase{ClampType::Looped, 5, 0, 5, 5},   // the ends are inside
                      ClampCase{ClampType::Default, 6, 0, 5, 5}, ClampCase{ClampType::Default, -3, 0, 5, 0},
                      ClampCase{ClampType::None, 60, 0, 5, 60},
                      ClampCase{ClampType(7), 6, 0, 5, 5}));  // unknown: limited

// Looping jumps to the opposite end and drops the overshoot: -0.5 gives 5, not 4.5, and 20 gives
// 0.
TEST(MathUtility, ClampLoopedJumpsToTheOtherEnd) {
    EXPECT_EQ(MathUtility::ClampLooped(20.0f, 0.0f, 5.0f), 0.0f);
    EXPECT_EQ(MathUtility::ClampLooped(-0.5f, 0.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathUtility::ClampLooped(2.5f, 0.0f, 5.0f), 2.5f);
    EXPECT_EQ(MathUtility::ClampLooped(20, 0, 5), 0);
}

TEST(MathUtility, IntegerClampLimitsToTheRange) {
    EXPECT_EQ(MathUtility::Clamp(7, 0, 5), 5);
    EXPECT_EQ(MathUtility::Clamp(-7, 0, 5), 0);
    EXPECT_EQ(MathUtility::Clamp(3, 0, 5), 3);
}

TEST(RandomUtility, RangeIncludesBothEnds) {
    platform::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Equal bounds leave one possible result, which an upper bound that was left out could not
        // give.
        EXPECT_EQ(RandomUtility::Range(2, 2), 2);
        const int v = RandomUtility::Range(0, 1);
        ASSERT_TRUE(v == 0 || v == 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// Bounds of 5 and 2 must act like 2 and 5, which gives the four values 2, 3, 4 and 5; the count at
// the end shows that both ends are reached.
TEST(RandomUtility, ReversedBoundsDrawTheSameIntegers) {
    platform::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int v = RandomUtility::Range(5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// An inclusive range is easily built by adding one to the upper bound, but INT_MAX + 1 overflows a
// signed int, which is undefined behaviour in C++. These bounds catch such a change.
TEST(RandomUtility, RangeUpToTheLargestIntegerDoesNotOverflow) {
    platform::Random::InitState(7);
    for (int i = 0; i < 100; ++i) {
        const int v = RandomUtility::Range(INT_MAX - 1, INT_MAX);
        ASSERT_TRUE(v == INT_MAX - 1 || v == INT_MAX);
        EXPECT_EQ(RandomUtility::Range(INT_MAX, INT_MAX), INT_MAX);
    }
}

// Distances are measured back to a source away from the origin, so a point that was not shifted by
// the source would fail. The small tolerances absorb float rounding.
TEST(RandomUtility, SpherePointsLieInsideOrOnTheSphereAroundTheSource) {
    platform::Random::InitState(11);
    const platform::Vector3 source(10, -2, 3);
    for (int i = 0; i < 200; ++i) {
        const float inside =
            platform::math::Distance(RandomUtility::RandomPointInsideSphereAroundPosition(source, 4), source);
        EXPECT_LE(inside, 4.0f + 1e-4f);
        const float on =
            platform::math::Distance(RandomUtility::RandomPointOnSphereAroundPosition(source, 4), source);
        EXPECT_NEAR(on, 4.0f, 1e-3f);
    }
}

}  // namespace
