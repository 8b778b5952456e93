/*
 * Maintains the list of possibly touching object pairs for Bullet from boxes held in a tree.
 * Adding or moving an object edits the tree at once but merely queues the proxy;
 * calculateOverlappingPairs later drains the queue, adds pairs and drops those whose boxes have
 * parted. Until that call the pair cache lags behind, while ray and box queries already read the
 * updated tree. The tree, the queue and the pair cache all hold plain pointers into one fixed
 * proxy array, so removing a proxy has to clear it from all three.
 */
#include "platform/physics/internal/TreeBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>

namespace platform::detail {

namespace {
Vector3 V(const btVector3& v) { return Vector3(float(v.x()), float(v.y()), float(v.z())); }
btVector3 B(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

// Chains the slots by index, -1 ending the list: three proxies get nextFree 1, 2, -1. A count of
// zero or less still yields one slot, so free_ = 0 is a valid head.
TreeBroadphase::TreeBroadphase(int maxProxies)
    : pairs_(std::make_unique<btHashedOverlappingPairCache>()), proxies_(std::size_t(std::max(maxProxies, 1))) {
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        proxies_[i].m_uniqueId = int(i) + 1;
        proxies_[i].nextFree = i + 1 < proxies_.size() ? int(i + 1) : -1;
    }
    free_ = 0;
    tree_.Reserve(int(proxies_.size()));
    moved_.reserve(proxies_.size());
}

TreeBroadphase::~TreeBroadphase() = default;

btBroadphaseProxy* TreeBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                               void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher* /*dispatcher*/) {
    if (free_ < 0) return nullptr;  // the world checks its capacity before adding
    Proxy& p = proxies_[std::size_t(free_)];
    free_ = p.nextFree;
    p.m_clientObject = userPtr;
    p.m_collisionFilterGroup = collisionFilterGroup;
    p.m_collisionFilterMask = collisionFilterMask;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    // The tree gets the enlarged box while the proxy keeps the exact one, which getAabb returns.
    p.node = tree_.Create(V(aabbMin) - Vector3(kMargin), V(aabbMax) + Vector3(kMargin), &p,
                          std::uint32_t(collisionFilterGroup));
    p.moved = true;
    moved_.push_back(&p);
    return &p;
}

void TreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    // Pairs go first: one left behind would make the next update look up the boxes of a destroyed
    // node.
    pairs_->removeOverlappingPairsContainingProxy(p, dispatcher);
    tree_.Destroy(p->node);
    p->node = AabbTree::kNull;
    // The queue holds raw pointers, so a leftover entry would be queried with a null node. The
    // flag is true exactly while the proxy is queued, so the search finds it.
    if (p->moved) {
        moved_.erase(std::find(moved_.begin(), moved_.end(), p));
        p->moved = false;
    }
    p->m_clientObject = nullptr;
    p->nextFree = free_;
    // The slot becomes the list head, so the next createProxy reuses it, unique id included.
    free_ = int(p - proxies_.data());
}

void TreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* /*dispatcher*/) {
    auto* p = static_cast<Proxy*>(proxy);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    // The flag queues a proxy once however often it moves between updates, which keeps moved_
    // within its reserved size.
    if (tree_.Move(p->node, V(aabbMin), V(aabbMax), kMargin) && !p->moved) {
        p->moved = true;
        moved_.push_back(p);
    }
}

void TreeBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void TreeBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    const Vector3 from = V(rayFrom), delta = V(rayTo) - from;
    const float length = math::Magnitude(delta);
    if (length <= 0.0f) return;
    const Vector3 dir = delta / length;
    Vector3 inv;
    // A huge finite value stands in for 1/0, because infinity times a zero distance would be NaN.
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
    // A swept box is a ray against boxes grown by its extent.
    const Vector3 grow = glm::max(glm::abs(V(aabbMin)), glm::abs(V(aabbMax)));
    float maxT = length;
    // The tree is asked for everything in one box around the whole segment, which for a long
    // diagonal ray is far more than it crosses; RayAabb then narrows this down.
    tree_.Query(glm::min(from, from + delta) - grow - Vector3(kMargin), glm::max(from, from + delta) + grow + Vector3(kMargin),
                [&](int id) {
                    float t0, t1;
                    if (RayAabb(from, inv, maxT, tree_.lo(id) - grow, tree_.hi(id) + grow, t0, t1))
                        rayCallback.process(static_cast<const Proxy*>(tree_.data(id)));
                    return true;
                });
}

void TreeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    tree_.Query(V(aabbMin), V(aabbMax), [&](int id) {
        callback.process(static_cast<const Proxy*>(tree_.data(id)));
        return true;
    });
}

void TreeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // New pairs for what moved; the pair cache skips existing pairs and asks the filter about new ones.
    for (Proxy* p : moved_) {
        p->moved = false;
        tree_.Query(tree_.lo(p->node), tree_.hi(p->node), [&](int id) {
            auto* other = static_cast<Proxy*>(tree_.data(id));
            if (other != p) pairs_->addOverlappingPair(p, other);
            return true;
        }, std::uint32_t(p->m_collisionFilterMask));
    }
    moved_.clear();
    // Pairs whose boxes parted. Removal moves the last pair into the freed place, so walk backwards.
    btBroadphasePairArray& array = pairs_->getOverlappingPairArray();
    for (int i = array.size() - 1; i >= 0; --i) {
        if (i >= array.size()) continue;
        const btBroadphasePair& pair = array[i];
        const auto* a = static_cast<const Proxy*>(pair.m_pProxy0);
        const auto* b = static_cast<const Proxy*>(pair.m_pProxy1);
        // Compares the stored enlarged boxes, the same ones that form pairs. Two boxes created
        // 0.08 apart meet once each has grown by 0.05; testing exact boxes would drop that pair,
        // and nothing would add it again until one proxy left its stored box.
        const Vector3 alo = tree_.lo(a->node), ahi = tree_.hi(a->node);
        const Vector3 blo = tree_.lo(b->node), bhi = tree_.hi(b->node);
        const bool meet = alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
                          ahi.z >= blo.z;
        if (!meet) pairs_->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
}

void TreeBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    Vector3 lo, hi;
    // An empty tree reports a point at the origin.
    if (!tree_.RootBounds(lo, hi)) lo = hi = Vector3(0.0f);
    aabbMin = B(lo);
    aabbMax = B(hi);
}

}  // namespace platform::detail
