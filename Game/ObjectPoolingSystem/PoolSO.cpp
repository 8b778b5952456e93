/*
 * Keeps ready-made instances in a list and cycles them between available and in use. Initialize
 * creates the copies, and each copy's own Initialize calls back into Dump, which is how the list
 * gets filled. Both Spawn forms go through HandOut. List entries and the slot_ of the instances
 * mirror each other, so code that changes one must change the other. Switching an object on or off
 * can run component code that destroys it, so pointers are fetched again through a Ref afterwards.
 */
#include "Game/ObjectPoolingSystem/PoolSO.h"

#include <algorithm>

#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Log.h"

namespace Game::ObjectPoolingSystem {

namespace {
bool Exists(const PoolableObject* obj) { return obj && !obj->destroyRequested(); }
}  // namespace

PoolableObject* PoolSO::poolableObject() const { return m_poolableObject.get(); }

std::int32_t PoolSO::itemsPooled() const {
    std::int32_t count = 0;
    for (const auto& entry : m_Objects) count += Exists(entry.get()) ? 1 : 0;
    return count;
}

bool PoolSO::hasPooledItems() const {
    for (const auto& entry : m_Objects)
        if (Exists(entry.get())) return true;
    return false;
}

void PoolSO::Initialize(platform::Transform* container) {
    if (isInitalized_) return;
    const PoolableObject* original = m_poolableObject.get();
    if (!original) {
        platform::Log::Error("The pool '" + name() + "' has no template to create its instances from.", this);
        return;
    }
    if (!container) {
        platform::Log::Error("The pool '" + name() + "' was given no container for its instances.", this);
        return;
    }
    const std::int32_t amount = std::max<std::int32_t>(m_maxAmount, 0);
    m_Objects.reserve(static_cast<std::size_t>(amount));
    const platform::Vector3 position = container->position();
    const platform::Ref<platform::Transform> parent(container);
    // One instance per missing entry, at most m_maxAmount: an instance that does not register (its
    // creation destroyed it) is not replaced, so a faulty template cannot loop forever.
    for (std::int32_t made = 0; made < amount && static_cast<std::int32_t>(m_Objects.size()) < amount; ++made) {
        PoolableObject& instance =
            platform::Instantiate(*original, position, platform::math::Identity(), parent.get());
        const platform::Ref<PoolableObject> handle(instance);
        // Deactivated before it is registered, so a disable step with dumpOnDisable finds the
        // instance uninitialized and returns without calling OnDumped.
        instance.gameObject().SetActive(false);
        if (PoolableObject* alive = handle.get()) alive->Initialize(*this);
        if (!parent.get()) break;  // the container went away while instances were being made
    }
    // Set even if fewer instances registered than asked for, so a later Initialize does not top
    // the pool up without a Terminate first.
    isInitalized_ = true;
}

void PoolSO::Terminate() {
    if (!isInitalized_) return;
    for (auto& entry : m_Objects)
        if (PoolableObject* obj = entry.get()) obj->slot_ = -1;
    m_Objects.clear();
    isInitalized_ = false;
    // A new fill: instances made before this point are no longer taken back.
    ++fill_;
}

platform::GameObject* PoolSO::Spawn() { return HandOut(nullptr, nullptr); }

platform::GameObject* PoolSO::Spawn(const platform::Vector3& position, const platform::Quaternion& rotation) {
    return HandOut(&position, &rotation);
}

platform::GameObject* PoolSO::HandOut(const platform::Vector3* position, const platform::Quaternion* rotation) {
    // Takes from the end, so the instance returned last goes out first and no other slot changes.
    while (!m_Objects.empty()) {
        const platform::Ref<PoolableObject> handle = m_Objects.back();
        m_Objects.pop_back();
        PoolableObject* obj = handle.get();
        if (!obj) continue;  // its scene object is gone: discard the entry
        // Cleared before activation: if the enable step destroys the instance, OnDestroy sees that
        // the pool no longer holds it and skips Remove.
        obj->slot_ = -1;
        if (obj->destroyRequested()) continue;
        if (position) obj->transform().SetPositionAndRotation(*position, *rotation);
        // Its own enable steps run here, before OnSpawned.
        obj->gameObject().SetActive(true);
        obj = handle.get();
        if (!Exists(obj)) continue;
        // The enable step may already have called the instance's Spawn, which clears isInPool_;
        // the test keeps OnSpawned from running twice.
        if (obj->isInitalized_ && obj->isInPool_) {
            obj->OnSpawned();
            obj->isInPool_ = false;
        }
        return &obj->gameObject();
    }
    return nullptr;
}

void PoolSO::Dump(PoolableObject* obj) {
    if (!obj || !obj->BelongsTo(this) || obj->isInPool_) return;
    const platform::Ref<PoolableObject> handle(obj);
    obj->gameObject().SetActive(false);
    obj = handle.get();
    // An instance made in fill 0 and returned after one Terminate compares 0 with 1, so it stays
    // inactive but is not added.
    if (!Exists(obj) || obj->fill_ != fill_) return;
    Add(*obj);
}

// The slot is only a claim: the entry at that place must also point back to the same instance.
// This keeps the check constant in time.
bool PoolSO::Holds(const PoolableObject& obj) const {
    const auto slot = static_cast<std::size_t>(obj.slot_);
    return obj.slot_ >= 0 && slot < m_Objects.size() && m_Objects[slot].get() == &obj;
}

void PoolSO::Add(PoolableObject& obj) {
    if (Holds(obj)) return;  // a set: adding an instance that is already there changes nothing
    obj.slot_ = static_cast<std::int32_t>(m_Objects.size());
    m_Objects.emplace_back(obj);
}

// Call only when Holds is true, since the slot is used unchecked. The last entry fills the gap:
// removing A from A, B, C leaves C, B, and C takes slot 0.
void PoolSO::Remove(PoolableObject& obj) {
    const auto slot = static_cast<std::size_t>(obj.slot_);
    obj.slot_ = -1;
    if (slot + 1 != m_Objects.size()) {
        m_Objects[slot] = m_Objects.back();
        if (PoolableObject* moved = m_Objects[slot].get()) moved->slot_ = static_cast<std::int32_t>(slot);
    }
    m_Objects.pop_back();
}

void PoolSO::Serialize(platform::Archive& archive) {
    platform::DataAsset::Serialize(archive);
    archive.Field("m_poolableObject", m_poolableObject);
    archive.Field("m_maxAmount", m_maxAmount, platform::FieldRange{0, kMaxPoolSize});
}

}  // namespace Game::ObjectPoolingSystem
