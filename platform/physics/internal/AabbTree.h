#pragma once
// A dynamic bounding volume tree with its nodes in one array and a free list, so inserting, removing
// and moving entries allocates nothing once the array has grown to its working size. Inserts pick the
// sibling by surface-area cost and rotations keep it balanced.
//
// Each entry carries a set of bits (for the world: the layers it answers to) and every inner node the
// union of its subtree's bits, so a walk with a mask skips whole subtrees that hold nothing it wants.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/internal/Geometry.h"

namespace platform::detail {

class AabbTree {
public:
    static constexpr int kNull = -1;

    // Adds an entry with the given box and bits; returns its id.
    int Create(const Vector3& lo, const Vector3& hi, void* data, std::uint32_t bits = ~0u);
    // Changes an entry's bits; its ancestors' unions follow at once.
    void SetBits(int id, std::uint32_t bits);
    void Destroy(int id);
    // Refits the entry when [lo, hi] left its stored box, storing the box grown by `margin`; returns
    // whether it was refitted.
    bool Move(int id, const Vector3& lo, const Vector3& hi, float margin);
    // Room for this many entries without growing.
    void Reserve(int entries);

    const Vector3& lo(int id) const { return nodes_[std::size_t(id)].lo; }
    const Vector3& hi(int id) const { return nodes_[std::size_t(id)].hi; }
    void* data(int id) const { return nodes_[std::size_t(id)].data; }
    std::uint32_t bits(int id) const { return nodes_[std::size_t(id)].bits; }
    int count() const { return count_; }
    bool RootBounds(Vector3& lo, Vector3& hi) const;

    // visit(id) for each entry whose box meets [lo, hi] and whose bits meet `mask`; returns false to
    // stop, and so does this.
    template <class F>
    bool Query(const Vector3& lo, const Vector3& hi, F&& visit, std::uint32_t mask = ~0u) const;
    // visit(id, maxT) for each entry whose box meets the ray within [0, maxT] and whose bits meet
    // `mask`; the visitor may lower maxT.
    template <class F>
    void Ray(const Vector3& origin, const Vector3& invDir, float& maxT, F&& visit, std::uint32_t mask = ~0u) const;

private:
    struct Node {
        Vector3 lo{0}, hi{0};
        void* data = nullptr;
        std::uint32_t bits = 0;  // an entry's own bits; the union of the subtree's for inner nodes
        int parent = kNull;  // next free node while on the free list
        int child1 = kNull, child2 = kNull;
        int height = -1;     // 0 for entries, -1 for free nodes
        bool leaf() const { return child1 == kNull; }
    };
    static constexpr int kStackSize = 128;

    int AllocateNode();
    void FreeNode(int id);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    void Refit(int id);

    std::vector<Node> nodes_;
    int root_ = kNull;
    int free_ = kNull;
    int count_ = 0;
};

template <class F>
bool AabbTree::Query(const Vector3& lo, const Vector3& hi, F&& visit, std::uint32_t mask) const {
    if (root_ == kNull) return true;
    int stack[kStackSize];
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
        const int id = stack[--top];
        const Node& n = nodes_[std::size_t(id)];
        if (!(n.bits & mask)) continue;
        if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z || n.hi.z < lo.z)
            continue;
        if (n.leaf()) {
            if (!visit(id)) return false;
        } else {
            stack[top++] = n.child1;
            stack[top++] = n.child2;
        }
    }
    return true;
}

template <class F>
void AabbTree::Ray(const Vector3& origin, const Vector3& invDir, float& maxT, F&& visit, std::uint32_t mask) const {
    if (root_ == kNull) return;
    int stack[kStackSize];
    int top = 0;
    stack[top++] = root_;
    float t0, t1;
    while (top > 0) {
        const int id = stack[--top];
        const Node& n = nodes_[std::size_t(id)];
        if (!(n.bits & mask)) continue;
        if (!RayAabb(origin, invDir, maxT, n.lo, n.hi, t0, t1)) continue;
        if (n.leaf()) {
            visit(id, maxT);
        } else {
            stack[top++] = n.child1;
            stack[top++] = n.child2;
        }
    }
}

}  // namespace platform::detail
