/*
 * Pins down how random picks and range copies treat the ends of a collection. The random tests
 * seed the shared generator before drawing many times, so a run can be repeated. The range rules
 * are rows of a table run through one parameterised test, with the empty list tested apart because
 * the table uses a fixed list of five items.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "Game/CollectionUtility.h"
#include "platform/core/Random.h"

namespace {

using Game::CollectionUtility;

TEST(CollectionUtility, GetRandomReachesEveryItemAndOnlyThose) {
    platform::Random::InitState(3);
    const std::vector<int> items{10, 20, 30};
    std::set<int> seen;
    // With three items, 200 draws make it practically impossible to miss one, and the set drops
    // the repeats.
    for (int i = 0; i < 200; ++i) seen.insert(CollectionUtility::GetRandom(items));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(CollectionUtility, GetRandomGivesAReferenceIntoTheCollection) {
    std::array<int, 1> items{5};
    // Assigning through the result compiles and lasts only if a reference comes back; the single
    // item makes the pick certain.
    CollectionUtility::GetRandom(items) = 9;
    EXPECT_EQ(items[0], 9);
}

TEST(CollectionUtility, GetRandomOfAnEmptyCollectionThrowsInsteadOfReadingPastTheEnd) {
    const std::vector<int> empty;
    EXPECT_THROW(CollectionUtility::GetRandom(empty), std::out_of_range);
}

struct RangeCase {
    int from, to;
    std::vector<int> expected;
    // GoogleTest finds PrintTo by argument lookup and uses it to name the failing row.
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << "from " << c.from << " to " << c.to; }
};

class GetRangeTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GetRangeTable, CopiesTheInclusiveRangeClampedToTheList) {
    const std::vector<int> items{0, 1, 2, 3, 4};
    const RangeCase c = GetParam();
    EXPECT_EQ(CollectionUtility::GetRange(items, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetRangeTable,
                         ::testing::Values(RangeCase{1, 3, {1, 2, 3}},        // both ends included
                                           RangeCase{2, 2, {2}},              // one item
                                           RangeCase{0, 4, {0, 1, 2, 3, 4}},  // the whole list
                                           RangeCase{-2, 1, {0, 1}},          // clamped below
                                           RangeCase{3, 99, {3, 4}},          // clamped above
                                           RangeCase{3, 1, {}},               // reversed: nothing
                                           RangeCase{7, 9, {}},               // wholly outside
                                           RangeCase{-5, -1, {}}));

TEST(CollectionUtility, GetRangeOfAnEmptyListIsEmpty) {
    EXPECT_TRUE(CollectionUtility::GetRange(std::vector<int>{}, 0, 3).empty());
}

}  // namespace
