/*
 * Deals the blast in two passes. The overlap query fills a fixed array of raw pointers, which are
 * copied into references; the second pass then pushes and hurts the objects one by one. Falloff
 * turns the distance to each collider into a damage factor.
 */
#include "Game/ProjectileSystem/ProjectileHit.h"

#include <cmath>

#include "Game/Combat/IDamageable.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Game::ProjectileSystem {

float ProjectileHit::Falloff(float distance, float radius) {
    // The negated test also sends a NaN radius here, ahead of the division.
    if (!(radius > 0.0f)) return distance <= 0.0f ? 1.0f : 0.0f;
    // With radius 4, a distance of 1 gives 0.75, while a distance of 5 gives -0.25, which the next
    // line raises to 0.
    const float f = 1.0f - std::fabs(distance / radius);
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void ProjectileHit::PerformDamage() {
    const platform::Vector3 centre = transform().position();
    // The three values are read once before the loop, so all colliders in this blast share them.
    const float radius = m_DamageRadius.value();
    const float damage = m_Damage.value();
    const float force = m_explosionForce.value();

    damageableCount_ = platform::Physics::OverlapSphereNonAlloc(centre, radius, damageables,
                                                                m_damageableLayerMask.value);
    // Damage runs handlers (death relays, authored events) that may destroy what was found, so the
    // colliders are held by reference and looked up again one by one.
    for (int i = 0; i < damageableCount_; ++i) found_[static_cast<std::size_t>(i)] = damageables[static_cast<std::size_t>(i)];
    for (int i = 0; i < damageableCount_; ++i) {
        platform::Collider* collider = found_[static_cast<std::size_t>(i)].get();
        // Damage dealt earlier in this loop may have destroyed this collider or marked it for
        // destruction; it is then neither pushed nor hurt.
        if (!collider || collider->destroyRequested()) continue;
        platform::GameObject& object = collider->gameObject();
        // The push comes before the damage, whose handlers may destroy the object, and it does not
        // depend on the object being damageable.
        if (auto* body = object.GetComponent<platform::Rigidbody>())
            body->AddExplosionForce(force, centre, radius, 0.0f, platform::ForceMode::Force);
        if (auto* damageable = object.GetComponent<Combat::IDamageable>()) {
            const float d = platform::math::Distance(centre, collider->ClosestPoint(centre));
            // With damage 40, radius 4 and a nearest point 1 away, the object takes 0.75 * 40 =
            // 30.
            damageable->Damage(Falloff(d, radius) * damage);
        }
    }
}

void ProjectileHit::Serialize(platform::Archive& archive) {
    ObjectPoolingSystem::PoolableObject::Serialize(archive);
    archive.Field("m_Damage", m_Damage);
    archive.Field("m_DamageRadius", m_DamageRadius);
    archive.Field("m_explosionForce", m_explosionForce);
    archive.Field("m_damageableLayerMask", m_damageableLayerMask);
}

}  // namespace Game::ProjectileSystem
