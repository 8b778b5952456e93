#include "Game/Custom/TargetSeekerMissile.h"

#include "Game/Custom/MissileTargetLocker.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Game::Custom {

using platform::Quaternion;
using platform::Vector3;

void TargetSeekerMissile::Awake() {
    _rigidBody = GetComponent<platform::Rigidbody>();
}

void TargetSeekerMissile::FixedUpdate() {
    if (isInPool()) return;
    platform::Rigidbody* body = _rigidBody.get();
    if (!body) return;

    const MissileTargetLocker* locker = searcher.get();
    if (locker && locker->isAnyTargetInRange()) {
        const Vector3 toTarget = locker->targetPosition() - transform().position();
        // Sitting on the target leaves no direction to turn to.
        if (platform::math::SqrMagnitude(toTarget) > 1e-10f) {
            const Quaternion look = platform::math::LookRotation(toTarget, platform::math::Up());
            const float maxDegrees = _rotateSpeed * platform::Time::fixedDeltaTime();
            body->MoveRotation(platform::math::RotateTowards(transform().rotation(), look, maxDegrees));
        }
    }
    body->velocity(platform::math::Normalized(transform().forward()) * _moveSpeed);
}

void TargetSeekerMissile::OnCollisionEnter(const platform::Collision& collision) {
    if (isInPool()) return;
    platform::Collider* struck = collision.collider;
    if (!struck) return;
    // Contacts with the missile's own colliders are not hits.
    if (struck->transform().IsChildOf(transform())) return;

    Vector3 point = transform().position();
    Vector3 normal = -transform().forward();
    if (collision.contactCount > 0 && !collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    if (WeaponSystem::HitEffectSpawner* effect = _hitEffect.get())
        effect->Spawn(static_cast<platform::Component*>(struck), point, platform::math::LookRotation(normal));
    Dump();
}

void TargetSeekerMissile::OnDumped() {
    if (platform::Rigidbody* body = _rigidBody.get()) {
        body->velocity(platform::math::Zero());
        body->angularVelocity(platform::math::Zero());
    }
    transform().rotation(platform::math::Identity());
}

void TargetSeekerMissile::Serialize(platform::Archive& archive) {
    ObjectPoolingSystem::PoolableObject::Serialize(archive);
    archive.Field("_moveSpeed", _moveSpeed);
    archive.Field("_hitEffect", _hitEffect);
    archive.Field("_rotateSpeed", _rotateSpeed);
    archive.Field("searcher", searcher);
}

}  // namespace Game::Custom
