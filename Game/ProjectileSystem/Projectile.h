#pragma once
// Projectile: a pooled shot that the physics engine moves and collides.
//
// Every physics step it sets its body's velocity to its facing times `_moveSpeed` (constant speed;
// gravity has no lasting effect). A TargetSeeker first turns towards its searcher's target, by at most
// `_rotateSpeed` degrees per second, while the searcher has one; otherwise it flies straight. On its
// first collision with anything that is not part of itself it spawns the hit effect of the struck
// surface at the contact and returns to its pool. There is no lifetime or range limit: a projectile
// that hits nothing flies until something returns it (a ProjectileTrigger, for instance). While it lies
// in its pool it ignores steps and contacts; when it goes back its motion and rotation are cleared.
// A projectile without a body does not move, a seeker without a searcher flies straight and one
// without a hit effect still returns to its pool on impact.
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "Game/ProjectileSystem/ProjectileType.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace Game::AI {
class TargetSearcher;
}

namespace Game::WeaponSystem {
class HitEffectSpawner;
}

namespace Game::ProjectileSystem {

class Projectile : public ObjectPoolingSystem::PoolableObject {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    platform::Rigidbody* rigidBody() const { return _rigidBody.get(); }

    void Serialize(platform::Archive& archive) override;

    ProjectileType _projectileType = ProjectileType::Straight;
    float _moveSpeed = 0.0f;
    platform::Ref<WeaponSystem::HitEffectSpawner> _hitEffect;
    float _rotateSpeed = 0.0f;
    platform::Ref<AI::TargetSearcher> searcher;

protected:
    void OnSpawned() override {}
    void OnDumped() override;

private:
    platform::Ref<platform::Rigidbody> _rigidBody;
};

}  // namespace Game::ProjectileSystem
