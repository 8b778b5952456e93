// The dynamic tree keeps in every inner node the union of its subtree's bits while entries come, go,
// move (with the rotations that keep it balanced) and change bits; a masked walk must then find exactly
// the entries a scan finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/internal/AabbTree.h"

namespace platform::detail {
namespace {

// The test's own record of a tree entry: the exact box and bits it was last given. The id links it
// to the tree, whose stored box may be larger.
struct Entry {
    int id = AabbTree::kNull;
    Vector3 lo{0}, hi{0};
    std::uint32_t bits = 0;
};

class AabbTreeBitsTest : public ::testing::Test {
protected:
    // A fixed seed gives the same sequence of draws on each run, so a failure can be repeated.
    std::mt19937 rng_{11};

    Vector3 RandomPoint(float extent) {
        std::uniform_real_distribution<float> d(0.0f, extent);
        // Braces evaluate from left to right, so x, y and z take their draws in a fixed order.
        // Parentheses wouldn't guarantee that.
        return {d(rng_), d(rng_), d(rng_)};
    }
    // Sets one of bits 0 to 5 and, one time in four, a second, which may turn out to be the same
    // bit. The result is never 0.
    std::uint32_t RandomBits() { return 1u << (rng_() % 6) | (rng_() % 4 == 0 ? 1u << (rng_() % 6) : 0u); }

    void Add(const Vector3& at) {
        Entry e;
        e.lo = at;
        // A cube with an edge of 0.5, 1.5 or 2.5.
        e.hi = at + Vector3(0.5f + float(rng_() % 3));
        e.bits = RandomBits();
        e.id = tree_.Create(e.lo, e.hi, nullptr, e.bits);
        entries_.push_back(e);
    }

    void ExpectWalksMatchAScan(const char* when) {
        SCOPED_TRACE(when);
        for (int probe = 0; probe < 40; ++probe) {
            // Probe boxes have edges from 1 to 9, so the walks range from a few entries to many.
            const Vector3 lo = RandomPoint(40.0f), hi = lo + Vector3(float(probe % 9) + 1.0f);
            // Each fifth probe asks for all bits and so tests the plain overlap walk as well.
            const std::uint32_t mask = probe % 5 == 0 ? ~0u : RandomBits();
            std::set<int> expected, got;
            for (const Entry& e : entries_) {
                // The tree may hold an entry's box enlarged, so compare with the stored box.
                const Vector3 elo = tree_.lo(e.id), ehi = tree_.hi(e.id);
                // Boxes that only touch count as overlapping, hence <= and >=.
                if ((e.bits & mask) && elo.x <= hi.x && ehi.x >= lo.x && elo.y <= hi.y && ehi.y >= lo.y &&
                    elo.z <= hi.z && ehi.z >= lo.z)
                    expected.insert(e.id);
            }
            tree_.Query(lo, hi, [&](int id) {
                EXPECT_TRUE(got.insert(id).second) << "entry visited twice";
                return true;
            }, mask);
            EXPECT_EQ(got, expected) << "probe " << probe << " mask " << mask;
            // Asks the tree for its bits, not the test's record, so a SetBits that didn't reach
            // the entry shows up here.
            for (int id : got) EXPECT_NE(tree_.bits(id) & mask, 0u);
        }
    }

    // These two must describe the same set of entries: each change to the tree has its counterpart
    // in entries_.
    AabbTree tree_;
    std::vector<Entry> entries_;
};

TEST_F(AabbTreeBitsTest, MaskedWalksStayExactThroughInsertsMovesRemovalsAndBitChanges) {
    // Clustered by bits first, so that whole subtrees hold one kind of entry.
    for (int i = 0; i < 150; ++i) Add(Vector3(float(i % 10) * 0.8f, float(i / 10) * 0.8f, 0.0f));
    // Scattered entries are added to the clustered ones, which forces nodes with mixed bits. The
    // tree now holds 300.
    for (int i = 0; i < 150; ++i) Add(RandomPoint(40.0f));
    ExpectWalksMatchAScan("built");

    for (int round = 0; round < 6; ++round) {
        for (int k = 0; k < 60; ++k) {
            Entry& e = entries_[rng_() % entries_.size()];
            switch (rng_() % 3) {
                case 0: {  // move far enough to be reinserted
                    // The size is taken before lo and hi are overwritten, so the box moves without
                    // changing its shape.
                    const Vector3 to = RandomPoint(40.0f), size = e.hi - e.lo;
                    e.lo = to;
                    e.hi = to + size;
                    tree_.Move(e.id, e.lo, e.hi, 0.1f);
                    break;
                }
                case 1:
                    e.bits = RandomBits();
                    tree_.SetBits(e.id, e.bits);
                    break;
                default:
                    tree_.Destroy(e.id);
                    // Fills the gap with the last entry, or copies it onto itself if it was the
                    // one removed. After the pop, e may refer to a removed element and must not be
                    // used. The Add that follows brings the count back to 300.
                    e = entries_.back();
                    entries_.pop_back();
                    Add(RandomPoint(40.0f));
                    break;
            }
        }
        ExpectWalksMatchAScan("after a round of changes");
    }
}

TEST_F(AabbTreeBitsTest, MaskedRaysSkipOnlyUnwantedEntries) {
    for (int i = 0; i < 200; ++i) Add(RandomPoint(20.0f));
    // Reciprocals of the direction (1, 0, 0). A large finite number stands in for 1/0, since
    // infinity times a distance of 0 would give NaN in the slab test.
    const Vector3 inv(1.0f, 1e30f, 1e30f);  // along +x
    // One bit, two bits, the highest bit that RandomBits can set, and all of them.
    for (std::uint32_t mask : {1u, 2u | 8u, 32u, ~0u})
        for (int row = 0; row < 10; ++row) {
            const Vector3 origin(-1.0f, float(row) * 2.0f + 0.3f, float(row % 5) * 4.0f + 1.1f);
            std::set<int> got, expected;
            float maxT = 100.0f;
            // The callback leaves its float alone, so the ray isn't shortened at a hit and goes on
            // to report each entry along it.
            tree_.Ray(origin, inv, maxT, [&](int id, float&) { got.insert(id); }, mask);
            for (const Entry& e : entries_) {
                float t0, t1;
                if ((e.bits & mask) && RayAabb(origin, inv, 100.0f, tree_.lo(e.id), tree_.hi(e.id), t0, t1))
                    expected.insert(e.id);
            }
            EXPECT_EQ(got, expected) << "mask " << mask << " row " << row;
        }
}

}  // namespace
}  // namespace platform::detail
