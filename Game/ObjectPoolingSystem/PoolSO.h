#pragma once
// PoolSO: a fixed-size pool of scene objects made from one template. The pool is a data asset shared by
// every scene and component that refers to it; its instances are scene objects under a container
// transform of the current scene and belong to that scene.
//
// Pool: uninitialized -> Initialize(container) creates m_maxAmount instances (inactive, available) ->
// Spawn hands one out (or nothing when none is available; the pool never grows) and Dump takes it
// back -> Terminate forgets them (normally when the scene's initializer is destroyed) -> uninitialized.
//
// Terminated and vanished instances:
// - Terminate starts a new fill: an instance created before it (for example one still out when its
//   scene unloads, returned while the scene tears down) is deactivated when returned but never taken
//   back, so the set holds only instances of the current fill and never more than m_maxAmount.
// - An available instance whose scene object is gone (destroyed, or queued for destruction) is never
//   handed out: it leaves the set when destroyed, and Spawn and itemsPooled skip any that remain.
//
// After Initialize, Spawn and Dump allocate nothing: the set is a vector reserved for m_maxAmount
// entries, each instance knows its position in it, and membership, removal and insertion are O(1).
#include <cstdint>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game::ObjectPoolingSystem {

class PoolableObject;

class PoolSO : public platform::DataAsset {
public:
    PoolableObject* poolableObject() const;
    std::int32_t maxAmount() const { return m_maxAmount; }
    // The most instances content may ask a pool for: each is a full copy of the pooled template.
    static constexpr std::int32_t kMaxPoolSize = 10000;
    bool isInitalized() const { return isInitalized_; }

    // Available instances whose scene object still exists.
    std::int32_t itemsPooled() const;
    bool hasPooledItems() const;

    // Creates m_maxAmount instances at the container's world position, identity rotation, as children of
    // the container; does nothing when already initialized. Without a template or a container it logs
    // an error and stays uninitialized.
    void Initialize(platform::Transform* container);
    // Forgets the instances (they are not touched; they go with their scene).
    void Terminate();

    // Hands out one available instance and returns its scene object, or null when none is available.
    platform::GameObject* Spawn();
    // The same, placed at a world position and rotation before it is activated.
    platform::GameObject* Spawn(const platform::Vector3& position, const platform::Quaternion& rotation);

    // Takes an instance back (normally called through PoolableObject::Dump): ignored for an instance of
    // another pool, one already in the pool, or null.
    void Dump(PoolableObject* obj);

    void Serialize(platform::Archive& archive) override;

    // Authoring: the template's PoolableObject, and how many instances to make.
    platform::Ref<PoolableObject> m_poolableObject;
    std::int32_t m_maxAmount = 2;

private:
    friend class PoolableObject;

    platform::GameObject* HandOut(const platform::Vector3* position, const platform::Quaternion* rotation);
    bool Holds(const PoolableObject& obj) const;
    void Add(PoolableObject& obj);
    void Remove(PoolableObject& obj);

    // The available instances (not owned: they belong to their scene).
    std::vector<platform::Ref<PoolableObject>> m_Objects;
    bool isInitalized_ = false;
    std::uint32_t fill_ = 0;
};

}  // namespace Game::ObjectPoolingSystem
