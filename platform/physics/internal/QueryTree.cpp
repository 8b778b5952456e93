/*
 * Keeps each entry in one of two places, a dynamic tree or a packed static array with its own
 * nodes, and records the place in the entry's slot. New entries start in the dynamic tree, and
 * RebuildStatic moves settled ones into the array. A static entry that outgrows its box or changes
 * its bits is marked dead there and inserted again as dynamic. Slots are written through stored
 * pointers, so a slot must stay at its address while its entry is in the tree.
 */
#include "platform/physics/internal/QueryTree.h"

#include <algorithm>
#include <limits>

namespace platform::detail {

// The slot must not hold an entry already, since its node and item are overwritten without being
// released.
void QueryTree::Insert(TreeSlot& slot, const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits) {
    slot.node = dynamic_.Create(lo, hi, data, bits);
    slot.item = -1;
    slot.lo = lo;
    slot.hi = hi;
}

void QueryTree::Update(TreeSlot& slot, const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits) {
    if (slot.item >= 0) {
        // A static entry stays while its box and bits do; one that moves goes back to the dynamic part.
        const Item& item = items_[std::size_t(slot.item)];
        // A box that shrinks or moves inside the stored one changes nothing: an entry stored as 0
        // to 10 stays when it becomes 2 to 8. The larger box can only cost extra exact tests.
        if (item.bits == bits && glm::all(glm::lessThanEqual(item.lo, lo)) &&
            glm::all(glm::greaterThanEqual(item.hi, hi)))
            return;
        Remove(slot);
        Insert(slot, lo, hi, data, bits);
        return;
    }
    if (slot.node == AabbTree::kNull) {
        Insert(slot, lo, hi, data, bits);
        return;
    }
    if (dynamic_.bits(slot.node) != bits) dynamic_.SetBits(slot.node, bits);
    slot.lo = lo;
    slot.hi = hi;
    const Vector3 size = hi - lo;
    // The margin is 5% of the longest side but at least 0.02: a 1 x 2 x 0.5 box gets 0.1, and a
    // 0.1 cube gets 0.02.
    dynamic_.Move(slot.node, lo, hi, std::max(0.02f, 0.05f * std::max(size.x, std::max(size.y, size.z))));
}

void QueryTree::Remove(TreeSlot& slot) {
    if (slot.node != AabbTree::kNull) {
        dynamic_.Destroy(slot.node);
        slot.node = AabbTree::kNull;
    }
    if (slot.item >= 0) {
        Item& item = items_[std::size_t(slot.item)];
        // The item stays in the array so the indices held by other slots remain valid. Zero bits
        // make the walks skip it, and null data makes the next rebuild drop it. An empty slot
        // passes through Remove unchanged.
        item.data = nullptr;
        item.slot = nullptr;
        item.bits = 0;
        ++deadItems_;
        slot.item = -1;
    }
}

void QueryTree::SetBits(TreeSlot& slot, std::uint32_t bits) {
    if (slot.node != AabbTree::kNull) {
        if (dynamic_.bits(slot.node) != bits) dynamic_.SetBits(slot.node, bits);
    } else if (slot.item >= 0) {
        // A copy, because Remove clears the data and bits in the array before Insert needs the
        // entry.
        const Item item = items_[std::size_t(slot.item)];
        if (item.bits == bits) return;
        Remove(slot);
        Insert(slot, item.lo, item.hi, item.data, bits);
    }
}

void QueryTree::RebuildStatic(std::span<TreeSlot* const> settle) {
    // Keep the live static entries, add the settled dynamic ones.
    std::size_t write = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].data) items_[write++] = items_[i];
    items_.resize(write);
    deadItems_ = 0;
    for (TreeSlot* slot : settle) {
        // Skips slots no longer in the dynamic part, which also covers a slot listed twice.
        if (slot->node == AabbTree::kNull) continue;
        // Data and bits are read from the dynamic node, so the item is stored before the node is
        // destroyed.
        items_.push_back({slot->lo, slot->hi, dynamic_.data(slot->node), slot, dynamic_.bits(slot->node)});
        dynamic_.Destroy(slot->node);
        slot->node = AabbTree::kNull;
    }
    nodes_.clear();
    if (!items_.empty()) {
        nodes_.reserve(items_.size() / 2 + 8);
        Build(0, int(items_.size()));
    }
    // This must follow Build, which reorders the items while splitting them.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].slot->item = int(i);
}

int QueryTree::Build(int begin, int end) {
    // An index is kept and not a reference, since the recursive calls grow nodes_ and may move it.
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    Vector3 clo = lo, chi = hi;  // bounds of the centres
    std::uint32_t bits = 0;
    for (int i = begin; i < end; ++i) {
        const Item& item = items_[std::size_t(i)];
        bits |= item.bits;
        lo = glm::min(lo, item.lo);
        hi = glm::max(hi, item.hi);
        const Vector3 c = (item.lo + item.hi) * 0.5f;
        clo = glm::min(clo, c);
        chi = glm::max(chi, c);
    }
    nodes_[std::size_t(index)].lo = lo;
    nodes_[std::size_t(index)].hi = hi;
    nodes_[std::size_t(index)].bits = bits;
    if (end - begin <= kLeafItems) {
        nodes_[std::size_t(index)].first = begin;
        nodes_[std::size_t(index)].count = end - begin;
        return index;
    }
    // Median split along the widest spread of the centres: balanced, so the depth stays near log2(n).
    const Vector3 spread = chi - clo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Ten items split into 5 and 5, then each 5 into leaves of 2 and 3. Splitting by count also
    // ends the recursion when all centres coincide.
    const int mid = begin + (end - begin) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                     [axis](const Item& a, const Item& b) { return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis]; });
    // The left half must be built first: the walks expect the left child directly after its parent
    // and store only the right one's index.
    Build(begin, mid);
    const int right = Build(mid, end);
    nodes_[std::size_t(index)].right = right;
    nodes_[std::size_t(index)].count = 0;
    return index;
}

// Removed static entries still count until the next rebuild, so the box may be larger than needed
// but never too small. When the result is false, lo and hi are left as they were.
bool QueryTree::RootBounds(Vector3& lo, Vector3& hi) const {
    bool any = false;
    if (!nodes_.empty()) {
        lo = nodes_[0].lo;
        hi = nodes_[0].hi;
        any = true;
    }
    Vector3 dlo, dhi;
    if (dynamic_.RootBounds(dlo, dhi)) {
        lo = any ? glm::min(lo, dlo) : dlo;
        hi = any ? glm::max(hi, dhi) : dhi;
        any = true;
    }
    return any;
}

}  // namespace platform::detail
