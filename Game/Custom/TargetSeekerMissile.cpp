/*
 * Steers a pooled missile on each physics step and ends its flight on impact. The searcher's
 * answer becomes an optional target for the shared flight helper, and a contact that the shared
 * hit helper accepts sends the missile back through Dump.
 */
#include "Game/Custom/TargetSeekerMissile.h"

#include "Game/Custom/MissileTargetLocker.h"
#include "Game/ProjectileSystem/ProjectileFlight.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Game::Custom {

using platform::Vector3;

void TargetSeekerMissile::Awake() {
    _rigidBody = GetComponent<platform::Rigidbody>();
}

void TargetSeekerMissile::FixedUpdate() {
    if (isInPool()) return;
    platform::Rigidbody* body = _rigidBody.get();
    if (!body) return;
    const MissileTargetLocker* locker = searcher.get();
    const bool seeking = locker && locker->isAnyTargetInRange();
    // The position is copied into a local because FlyTowards takes a pointer; without a lock it
    // gets null, so the zero vector is never steered to.
    const Vector3 target = seeking ? locker->targetPosition() : Vector3{};
    ProjectileSystem::FlyTowards(*body, transform(), seeking ? &target : nullptr, _rotateSpeed, _moveSpeed);
}

void TargetSeekerMissile::OnCollisionEnter(const platform::Collision& collision) {
    // A further contact arriving after Dump would otherwise spawn a second effect and dump the
    // missile again.
    if (isInPool()) return;
    // Contacts with the flyer's own colliders are not hits.
    if (ProjectileSystem::SpawnHitEffect(collision, transform(), _hitEffect.get())) Dump();
}

void TargetSeekerMissile::OnDumped() {
    ProjectileSystem::ComeToRest(_rigidBody.get(), transform());
}

void TargetSeekerMissile::Serialize(platform::Archive& archive) {
    ObjectPoolingSystem::PoolableObject::Serialize(archive);
    archive.Field("_moveSpeed", _moveSpeed);
    archive.Field("_hitEffect", _hitEffect);
    archive.Field("_rotateSpeed", _rotateSpeed);
    archive.Field("searcher", searcher);
}

}  // namespace Game::Custom
