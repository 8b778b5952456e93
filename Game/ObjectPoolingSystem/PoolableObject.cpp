/*
 * Tracks whether one instance is lying in its pool or in use, and runs the OnSpawned and OnDumped
 * steps at the changes. Initialize must come first, as Spawn and Dump do nothing before it.
 */
#include "Game/ObjectPoolingSystem/PoolableObject.h"

#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "platform/core/GameObject.h"

namespace Game::ObjectPoolingSystem {

PoolSO* PoolableObject::pool() const { return pool_.get(); }

void PoolableObject::Initialize(PoolSO& pool) {
    if (isInitalized_) return;
    pool_ = platform::Ref<PoolSO>(pool);
    isInitalized_ = true;
    // The pool and fill number must be set before the Dump call below, which checks both before
    // adding the instance.
    fill_ = pool.fill_;
    pool.Dump(this);
    // As after every return, so that the first hand-out of a fresh instance runs OnSpawned too.
    isInPool_ = true;
}

void PoolableObject::Spawn() {
    if (!isInitalized_ || !isInPool_) return;
    OnSpawned();
    isInPool_ = false;
}

void PoolableObject::Dump() {
    if (!isInitalized_ || isInPool_ || dumping_) return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(dumping_);
    OnDumped();
    if (PoolSO* owner = pool_.get())
        owner->Dump(this);
    else
        gameObject().SetActive(false);  // the pool asset is gone: nothing can take it back
    // Set only after the pool's Dump has run, because that call ignores an instance already marked
    // as in the pool.
    isInPool_ = true;
}

bool PoolableObject::BelongsTo(const PoolSO* pool) const { return pool && pool_.get() == pool; }

void PoolableObject::OnDisable() {
    if (dumpOnDisable) Dump();
}

void PoolableObject::OnDestroy() {
    // Remove relies on a valid slot, so an instance that is handed out, with slot -1, must not
    // reach it.
    if (PoolSO* owner = pool_.get(); owner && owner->Holds(*this)) owner->Remove(*this);
}

void PoolableObject::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("dumpOnDisable", dumpOnDisable);
}

}  // namespace Game::ObjectPoolingSystem
