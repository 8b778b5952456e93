#pragma once
// Bullet broadphase on our AabbTree: proxies come from a fixed pool and tree nodes from a free list, so
// adding, removing and teleporting objects costs O(log n) and allocates nothing (Bullet's own trees
// allocate nodes, and sweep-and-prune makes every insertion walk all the objects on each axis).
//
// Pairs: a proxy whose box left its stored (slightly enlarged) box is re-inserted and paired with what
// its new box meets; pairs whose boxes no longer meet are dropped at the next update. The pair cache's
// filter decides which pairs exist at all.
//
// A proxy is filed in the tree under the bits of its filter group, and a moved proxy looks only for
// proxies whose group meets its filter mask, skipping whole subtrees of others. This relies on the
// group/mask relation being symmetric (it is for the world's layer bits and collision matrix, and for
// Bullet's default groups); the pair filter still has the final say on what is found.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <memory>
#include <vector>

#include "platform/physics/internal/AabbTree.h"

namespace platform::detail {

class TreeBroadphase final : public btBroadphaseInterface {
public:
    explicit TreeBroadphase(int maxProxies);
    ~TreeBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    int proxyCount() const { return tree_.count(); }
    int capacity() const { return int(proxies_.size()); }

private:
    struct Proxy : btBroadphaseProxy {
        int node = AabbTree::kNull;
        int nextFree = -1;
        bool moved = false;
    };

    static constexpr float kMargin = 0.05f;

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<Proxy> proxies_;  // fixed size: proxies never move in memory
    int free_ = -1;
    AabbTree tree_;
    std::vector<Proxy*> moved_;
};

}  // namespace platform::detail
