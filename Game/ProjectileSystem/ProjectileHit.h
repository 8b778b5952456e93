#pragma once
// ProjectileHit: a pooled hit effect that hurts. Each time it is taken from its pool (already placed)
// it deals area damage once: every collider of `m_damageableLayerMask` overlapping the blast sphere
// (at most 30, found without allocating) is pushed if its object has a rigid body, and its object's
// IDamageable takes m_Damage scaled by (1 - d / m_DamageRadius), d being the distance from the centre
// to the collider's nearest point. A collider containing the centre takes the full damage; a unit with
// several colliders in the blast, each on an object carrying the IDamageable, is hurt once per collider.
//
// The falloff factor is kept within [0, 1]: a collider reported just beyond the rim (rounding in the
// overlap test) takes nothing rather than being healed, and a blast of radius 0 hurts only what
// contains its centre instead of dividing by zero. Random options of the three values are drawn once
// per effect instance and reused on every spawn. Returning the effect to its pool is left to the pool
// machinery (dumpOnDisable, a timer, a bound event).
#include <array>

#include "Game/MultiOptionValues.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace Game::ProjectileSystem {

class ProjectileHit : public ObjectPoolingSystem::PoolableObject {
public:
    static constexpr int kMaxDamageables = 30;

    int damageableCount() const { return damageableCount_; }
    // The damage falloff for a collider whose nearest point is `distance` from the centre.
    static float Falloff(float distance, float radius);

    void Serialize(platform::Archive& archive) override;

    MultiOptionFloat m_Damage;
    MultiOptionFloat m_DamageRadius;
    MultiOptionFloat m_explosionForce;
    platform::LayerMask m_damageableLayerMask;

protected:
    void OnSpawned() override { PerformDamage(); }
    void OnDumped() override {}

private:
    void PerformDamage();

    std::array<platform::Collider*, kMaxDamageables> damageables{};
    std::array<platform::Ref<platform::Collider>, kMaxDamageables> found_{};
    int damageableCount_ = 0;
};

}  // namespace Game::ProjectileSystem
