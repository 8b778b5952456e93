#pragma once
// The bounding volume tree the queries and sweeps walk, over every collider's world box.
//
// Two parts: a dynamic tree (cheap inserts and refits, pooled nodes) for colliders that are new or
// moving, and a compact array-based tree, rebuilt now and then, for colliders that have stood still for
// a while. Most of a level is static, so most of a query's walk runs over contiguous memory. A static
// entry that moves goes back to the dynamic part; removed entries are skipped until the next rebuild.
// Walks use preallocated stacks: a query allocates nothing.
//
// Every entry has a set of layer bits and every node of both parts the union of its subtree's, so a
// walk with a layer mask skips the subtrees holding only layers it does not want (shells in flight,
// the other team) and tests the mask at each entry before the visitor sees it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/internal/AabbTree.h"
#include "platform/physics/internal/Geometry.h"

namespace platform::detail {

// Where an entry lives in the tree; owned by the entry's owner.
struct TreeSlot {
    int node = AabbTree::kNull;  // in the dynamic part
    int item = -1;               // in the static part
    std::uint32_t lastChange = 0;
    Vector3 lo{0.0f}, hi{0.0f};  // the entry's exact box, as last given (the dynamic part keeps it enlarged)
    bool inDynamicPart() const { return node != AabbTree::kNull; }
};

class QueryTree {
public:
    QueryTree() = default;
    QueryTree(const QueryTree&) = delete;
    QueryTree& operator=(const QueryTree&) = delete;

    void Insert(TreeSlot& slot, const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits);
    void Update(TreeSlot& slot, const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits);
    void Remove(TreeSlot& slot);
    // Changes an entry's bits; the nodes above it follow at once (a static entry moves back to the
    // dynamic part, whose nodes know their parents).
    void SetBits(TreeSlot& slot, std::uint32_t bits);
    // Moves the given dynamic entries into the static part and rebuilds it (allocates only when the
    // static part grows beyond its capacity); also drops removed static entries. Settled entries take
    // their exact boxes: the margin that saves refits of moving entries only costs tests once they stand
    // still (a large floor's margin would put it in the box of every sweep above it).
    void RebuildStatic(std::span<TreeSlot* const> settle);
    int dynamicCount() const { return dynamic_.count(); }
    int staticCount() const { return int(items_.size()) - deadItems_; }
    int deadStaticCount() const { return deadItems_; }

    // visit(data) for each entry whose box meets [lo, hi] and whose bits meet `mask`; returns false to
    // stop. Entries are visited in the same order whatever the mask: a mask only leaves some out.
    template <class F>
    void QueryAabb(const Vector3& lo, const Vector3& hi, F&& visit, std::uint32_t mask = ~0u);
    // visit(data, maxT) for each entry whose box meets the ray within [0, maxT] and whose bits meet
    // `mask`; the visitor may lower `maxT` to prune the rest of the walk. `dir` is a unit vector.
    template <class F>
    void QueryRay(const Vector3& origin, const Vector3& dir, float& maxT, F&& visit, std::uint32_t mask = ~0u);
    // The box around everything; false when empty.
    bool RootBounds(Vector3& lo, Vector3& hi) const;

private:
    struct Item {
        Vector3 lo, hi;
        void* data;  // null once removed
        TreeSlot* slot;
        std::uint32_t bits;  // 0 once removed
    };
    struct Node {
        Vector3 lo, hi;
        std::int32_t first = 0;  // leaf: first item
        std::int32_t count = 0;  // leaf: item count; 0 for an inner node
        std::int32_t right = 0;  // inner node: right child (the left child follows the node)
        std::uint32_t bits = 0;  // union of the bits below
    };
    static constexpr int kLeafItems = 4;
    static constexpr int kMaxDepth = 64;

    int Build(int begin, int end);
    static bool Overlaps(const Vector3& alo, const Vector3& ahi, const Vector3& blo, const Vector3& bhi) {
        return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
               ahi.z >= blo.z;
    }

    AabbTree dynamic_;
    std::vector<Item> items_;
    std::vector<Node> nodes_;
    int deadItems_ = 0;
};

template <class F>
void QueryTree::QueryAabb(const Vector3& lo, const Vector3& hi, F&& visit, std::uint32_t mask) {
    if (!nodes_.empty()) {
        int stack[kMaxDepth];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const int index = stack[--top];
            const Node& n = nodes_[std::size_t(index)];
            if (!(n.bits & mask) || !Overlaps(n.lo, n.hi, lo, hi)) continue;
            if (n.count == 0) {
                stack[top++] = n.right;
                stack[top++] = index + 1;
                continue;
            }
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Item& item = items_[std::size_t(i)];
                if ((item.bits & mask) && Overlaps(item.lo, item.hi, lo, hi) && !visit(item.data)) return;
            }
        }
    }
    dynamic_.Query(lo, hi, [&](int id) { return visit(dynamic_.data(id)); }, mask);
}

template <class F>
void QueryTree::QueryRay(const Vector3& origin, const Vector3& dir, float& maxT, F&& visit, std::uint32_t mask) {
    Vector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
    float t0, t1;
    if (!nodes_.empty()) {
        int stack[kMaxDepth];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const int index = stack[--top];
            const Node& n = nodes_[std::size_t(index)];
            if (!(n.bits & mask) || !RayAabb(origin, inv, maxT, n.lo, n.hi, t0, t1)) continue;
            if (n.count == 0) {
                stack[top++] = n.right;
                stack[top++] = index + 1;
                continue;
            }
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Item& item = items_[std::size_t(i)];
                if ((item.bits & mask) && RayAabb(origin, inv, maxT, item.lo, item.hi, t0, t1)) visit(item.data, maxT);
            }
        }
    }
    dynamic_.Ray(origin, inv, maxT, [&](int id, float& limit) { visit(dynamic_.data(id), limit); }, mask);
}

}  // namespace platform::detail
