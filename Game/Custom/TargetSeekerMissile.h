#pragma once
// TargetSeekerMissile: a pooled homing missile. Every physics step, while its locker has a target, it
// turns towards the locker's target position by at most `_rotateSpeed` degrees per second (world up as
// up), then flies along its facing at `_moveSpeed`; with no target it flies straight on. Its first
// collision with anything that is not part of itself spawns the hit effect of the struck surface at the
// contact (the effect deals the damage) and returns the missile to its pool. While it lies in its pool
// it ignores steps and contacts; when it goes back its motion is cleared and its rotation reset.
// Without a body it does not move, without a locker it flies straight, and without a hit effect it
// still returns to its pool on impact.
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace Game::WeaponSystem {
class HitEffectSpawner;
}

namespace Game::Custom {

class MissileTargetLocker;

class TargetSeekerMissile : public ObjectPoolingSystem::PoolableObject {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    platform::Rigidbody* rigidBody() const { return _rigidBody.get(); }

    void Serialize(platform::Archive& archive) override;

    float _moveSpeed = 0.0f;
    platform::Ref<WeaponSystem::HitEffectSpawner> _hitEffect;
    float _rotateSpeed = 0.0f;
    platform::Ref<MissileTargetLocker> searcher;

    // Pool hooks.
    void OnSpawned() override {}
    void OnDumped() override;

private:
    platform::Ref<platform::Rigidbody> _rigidBody;
};

}  // namespace Game::Custom
