#pragma once
// PoolableObject: the component on every pooled template. Its scene object is what the pool creates,
// hands out (active) and takes back (inactive).
//
// Per instance: created and registered (inactive, in its pool, isInPool) -> handed out (active, out of
// the pool) -> returned (inactive, back in the pool) -> handed out again, and so on. Returning twice
// is harmless.
//
// Nested return: with `dumpOnDisable`, an explicit Dump() of an active instance deactivates it, and the
// deactivation runs the disable step, which would return it a second time before the first return has
// finished. That nested return is suppressed: OnDumped() runs exactly once per return.
//
// Deriving classes implement OnSpawned() and OnDumped(); one that extends OnDisable or OnDestroy calls
// the base version.
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::ObjectPoolingSystem {

class PoolSO;

class PoolableObject : public platform::Behaviour {
public:
    // The pool this instance belongs to (set only by Initialize).
    PoolSO* pool() const;
    bool isInPool() const { return isInPool_; }
    bool isInitalized() const { return isInitalized_; }

    // Registers the instance with `pool` and hands it to the pool (inactive, available). Once only.
    void Initialize(PoolSO& pool);
    // The hand-out step without activation: runs OnSpawned() if the instance is lying in its pool.
    void Spawn();
    // Returns the instance to its pool: OnDumped(), then the pool deactivates and takes it back.
    void Dump();
    bool BelongsTo(const PoolSO* pool) const;

    void OnDisable() override;
    void OnDestroy() override;

    void Serialize(platform::Archive& archive) override;

    // Return automatically whenever the component is disabled (by any code, or a parent's deactivation).
    bool dumpOnDisable = false;

protected:
    PoolableObject() = default;

    virtual void OnSpawned() = 0;
    virtual void OnDumped() = 0;

private:
    friend class PoolSO;

    platform::Ref<PoolSO> pool_;
    bool isInPool_ = false;
    bool isInitalized_ = false;
    bool dumping_ = false;
    // Which fill of the pool created this instance: a pool takes back only instances of its current fill.
    std::uint32_t fill_ = 0;
    // Position in the pool's set of available instances, or -1.
    std::int32_t slot_ = -1;
};

}  // namespace Game::ObjectPoolingSystem
