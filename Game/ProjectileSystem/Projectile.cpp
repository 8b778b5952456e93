/*
 * Connects the engine's callbacks to the shared flight functions. Awake looks up the body,
 * FixedUpdate picks a target and steers through FlyTowards, and OnCollisionEnter returns the shot
 * to its pool when SpawnHitEffect reports a real hit. OnDumped then clears the motion for the next
 * use.
 */
#include "Game/ProjectileSystem/Projectile.h"

#include "Game/AI/TargetSearcher.h"
#include "Game/ProjectileSystem/ProjectileFlight.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Game::ProjectileSystem {

using platform::Vector3;

void Projectile::Awake() {
    _rigidBody = GetComponent<platform::Rigidbody>();
}

void Projectile::FixedUpdate() {
    if (isInPool()) return;
    platform::Rigidbody* body = _rigidBody.get();
    if (!body) return;
    // A searcher assigned to a projectile of another type is ignored.
    AI::TargetSearcher* seeker = _projectileType == ProjectileType::TargetSeeker ? searcher.get() : nullptr;
    const bool seeking = seeker && seeker->isAnyTargetInRange();
    const Vector3 target = seeking ? seeker->targetPosition() : Vector3{};
    // Without a target a null pointer is passed, so the zero vector above is a mere filler and the
    // shot does not steer towards the world origin.
    FlyTowards(*body, transform(), seeking ? &target : nullptr, _rotateSpeed, _moveSpeed);
}

void Projectile::OnCollisionEnter(const platform::Collision& collision) {
    if (isInPool()) return;
    // Contacts with the flyer's own colliders are not hits.
    if (SpawnHitEffect(collision, transform(), _hitEffect.get())) Dump();
}

void Projectile::OnDumped() {
    ComeToRest(_rigidBody.get(), transform());
}

void Projectile::Serialize(platform::Archive& archive) {
    ObjectPoolingSystem::PoolableObject::Serialize(archive);
    // The body is not archived, since Awake finds it again.
    archive.Field("_projectileType", _projectileType);
    archive.Field("_moveSpeed", _moveSpeed);
    archive.Field("_hitEffect", _hitEffect);
    archive.Field("_rotateSpeed", _rotateSpeed);
    archive.Field("searcher", searcher);
}

}  // namespace Game::ProjectileSystem
