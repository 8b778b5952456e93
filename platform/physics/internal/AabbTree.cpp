/*
 * Maintains a binary tree whose leaves are the callers' entries and whose inner nodes hold the
 * union of their two children's boxes and bits. Creating an entry inserts a leaf, destroying one
 * removes it, and moving one out of its stored box does both. Each change then refits the
 * ancestors from the bottom up, since a parent is computed from its children. Nodes refer to each
 * other by array index, so growth may relocate them without invalidating ids. The header's walks
 * rely on the unions to skip subtrees.
 */
#include "platform/physics/internal/AabbTree.h"

#include <algorithm>
#include <limits>

namespace platform::detail {

namespace {

// Surface area still tells flat boxes apart where volume would be zero: a 1 x 1 x 0 box gives 2.
float Area(const Vector3& lo, const Vector3& hi) {
    const Vector3 d = hi - lo;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

}  // namespace

void AabbTree::Reserve(int entries) {
    // A tree of n entries has n - 1 inner nodes, so two nodes per entry are enough: 8 entries use
    // 15.
    const std::size_t need = std::size_t(std::max(entries, 1)) * 2;
    if (nodes_.capacity() < need) nodes_.reserve(need);
}

int AabbTree::AllocateNode() {
    if (free_ == kNull) {
        // Grow by doubling and thread the new nodes onto the free list.
        const std::size_t old = nodes_.size();
        const std::size_t grown = std::max<std::size_t>(16, old * 2);
        nodes_.resize(grown);
        for (std::size_t i = old; i + 1 < grown; ++i) nodes_[i].parent = int(i + 1);
        nodes_[grown - 1].parent = kNull;
        free_ = int(old);
    }
    const int id = free_;
    Node& n = nodes_[std::size_t(id)];
    // The next free index sits in `parent`, so it must be read before the node is reset.
    free_ = n.parent;
    n = Node{};
    n.height = 0;
    return id;
}

void AabbTree::FreeNode(int id) {
    Node& n = nodes_[std::size_t(id)];
    n = Node{};
    n.parent = free_;
    free_ = id;
}

int AabbTree::Create(const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits) {
    const int id = AllocateNode();
    Node& n = nodes_[std::size_t(id)];
    n.lo = lo;
    n.hi = hi;
    n.data = data;
    n.bits = bits;
    InsertLeaf(id);
    ++count_;
    return id;
}

void AabbTree::Destroy(int id) {
    RemoveLeaf(id);
    FreeNode(id);
    --count_;
}

// The new box is tested against the stored one, so small moves leave the tree alone: [0, 1]
// refitted with margin 0.1 is stored as [-0.1, 1.1], and a shift by 0.05 then returns false. A
// refit reinserts the same node, so the caller's id stays valid.
bool AabbTree::Move(int id, const Vector3& lo, const Vector3& hi, float margin) {
    Node& n = nodes_[std::size_t(id)];
    if (glm::all(glm::lessThanEqual(n.lo, lo)) && glm::all(glm::greaterThanEqual(n.hi, hi))) return false;
    RemoveLeaf(id);
    nodes_[std::size_t(id)].lo = lo - Vector3(margin);
    nodes_[std::size_t(id)].hi = hi + Vector3(margin);
    InsertLeaf(id);
    return true;
}

void AabbTree::SetBits(int id, std::uint32_t bits) {
    nodes_[std::size_t(id)].bits = bits;
    for (int i = nodes_[std::size_t(id)].parent; i != kNull; i = nodes_[std::size_t(i)].parent) {
        Node& n = nodes_[std::size_t(i)];
        // Rebuilt from both children so that bits can also be cleared: if siblings hold 01 and 10
        // and the first becomes 00, the parent goes from 11 to 10.
        n.bits = nodes_[std::size_t(n.child1)].bits | nodes_[std::size_t(n.child2)].bits;
    }
}

bool AabbTree::RootBounds(Vector3& lo, Vector3& hi) const {
    if (root_ == kNull) return false;
    lo = nodes_[std::size_t(root_)].lo;
    hi = nodes_[std::size_t(root_)].hi;
    return true;
}

// For inner nodes only, and only once both children are up to date.
void AabbTree::Refit(int id) {
    Node& n = nodes_[std::size_t(id)];
    const Node& a = nodes_[std::size_t(n.child1)];
    const Node& b = nodes_[std::size_t(n.child2)];
    n.lo = glm::min(a.lo, b.lo);
    n.hi = glm::max(a.hi, b.hi);
    n.height = 1 + std::max(a.height, b.height);
    n.bits = a.bits | b.bits;
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[std::size_t(leaf)].parent = kNull;
        return;
    }
    // Copies, not references, because AllocateNode() below may relocate the array.
    const Vector3 llo = nodes_[std::size_t(leaf)].lo, lhi = nodes_[std::size_t(leaf)].hi;
    // Walk down to the sibling that makes the tree's surface area grow least.
    int index = root_;
    while (!nodes_[std::size_t(index)].leaf()) {
        const Node& n = nodes_[std::size_t(index)];
        const float area = Area(n.lo, n.hi);
        const float combined = Area(glm::min(n.lo, llo), glm::max(n.hi, lhi));
        // `cost` is for pairing the leaf with this whole subtree; `inherited` is the growth this
        // node suffers if the leaf goes further down. With area 24 and combined 40 they are 80 and
        // 32, so a leaf child whose union with the new box has area 30 costs 62 and the walk
        // descends.
        const float cost = 2.0f * combined;
        const float inherited = 2.0f * (combined - area);
        auto descend = [&](int child) {
            const Node& c = nodes_[std::size_t(child)];
            const float grown = Area(glm::min(c.lo, llo), glm::max(c.hi, lhi));
            return (c.leaf() ? grown : grown - Area(c.lo, c.hi)) + inherited;
        };
        const float cost1 = descend(n.child1), cost2 = descend(n.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = index;
    const int oldParent = nodes_[std::size_t(sibling)].parent;
    const int newParent = AllocateNode();  // may grow the array: no references held across it
    Node& p = nodes_[std::size_t(newParent)];
    p.parent = oldParent;
    p.child1 = sibling;
    p.child2 = leaf;
    p.lo = glm::min(nodes_[std::size_t(sibling)].lo, llo);
    p.hi = glm::max(nodes_[std::size_t(sibling)].hi, lhi);
    p.height = nodes_[std::size_t(sibling)].height + 1;
    if (oldParent != kNull) {
        Node& op = nodes_[std::size_t(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    } else {
        root_ = newParent;
    }
    nodes_[std::size_t(sibling)].parent = newParent;
    nodes_[std::size_t(leaf)].parent = newParent;
    for (int i = nodes_[std::size_t(leaf)].parent; i != kNull; i = nodes_[std::size_t(i)].parent) {
        // Balance() may lift another node into this position, so `i` takes its result before the
        // refit and the next step up.
        i = Balance(i);
        Refit(i);
    }
}

// An inner node must have two children, so the leaf's parent goes too and the sibling takes its
// place. The leaf's own node is not freed: Move() reinserts it and Destroy() frees it.
void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int parent = nodes_[std::size_t(leaf)].parent;
    const int grandParent = nodes_[std::size_t(parent)].parent;
    const Node& pn = nodes_[std::size_t(parent)];
    const int sibling = pn.child1 == leaf ? pn.child2 : pn.child1;
    if (grandParent != kNull) {
        Node& g = nodes_[std::size_t(grandParent)];
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
        nodes_[std::size_t(sibling)].parent = grandParent;
        // Freed only after the sibling has been read from it, because FreeNode() wipes the child
        // links.
        FreeNode(parent);
        for (int i = grandParent; i != kNull; i = nodes_[std::size_t(i)].parent) {
            i = Balance(i);
            Refit(i);
        }
    } else {
        root_ = sibling;
        nodes_[std::size_t(sibling)].parent = kNull;
        FreeNode(parent);
    }
    nodes_[std::size_t(leaf)].parent = kNull;
}

// Rotates the taller grandchild up when one side of `ia` is more than one level taller.
int AabbTree::Balance(int ia) {
    Node& a = nodes_[std::size_t(ia)];
    if (a.leaf() || a.height < 2) return ia;
    const int ib = a.child1, ic = a.child2;
    Node& b = nodes_[std::size_t(ib)];
    Node& c = nodes_[std::size_t(ic)];
    // Relies on the children's heights, which are already refitted; a's own height may still be
    // the old one.
    const int balance = c.height - b.height;

    auto promote = [&](int iUp, Node& up, bool upWasChild2, int iOther) {
        // `up` takes a's place; a keeps `other` and the shorter of up's children.
        const int i1 = up.child1, i2 = up.child2;
        Node& n1 = nodes_[std::size_t(i1)];
        Node& n2 = nodes_[std::size_t(i2)];
        up.child1 = ia;
        up.parent = a.parent;
        a.parent = iUp;
        if (up.parent != kNull) {
            Node& gp = nodes_[std::size_t(up.parent)];
            (gp.child1 == ia ? gp.child1 : gp.child2) = iUp;
        } else {
            root_ = iUp;
        }
        // The taller child stays near the top. If b has height 1 and c has 3 with children of 2
        // and 1, c keeps the 2 and a takes the 1; a ends at 2 and c at 3, where a stood at 4.
        const bool keepFirst = n1.height > n2.height;
        const int iKeep = keepFirst ? i1 : i2;  // stays with `up`
        const int iMove = keepFirst ? i2 : i1;  // moves under a
        up.child2 = iKeep;
        (upWasChild2 ? a.child2 : a.child1) = iMove;
        nodes_[std::size_t(iMove)].parent = ia;
        (void)iOther;
        // `ia` comes first because it is now a child of `iUp`, whose box, height and bits are
        // built from it.
        Refit(ia);
        Refit(iUp);
        return iUp;
    };
    if (balance > 1) return promote(ic, c, true, ib);
    if (balance < -1) return promote(ib, b, false, ic);
    return ia;
}

}  // namespace platform::detail
