/*
 * Spawns one pooled effect per hit, looked up by the struck surface's data asset in a short table,
 * with a default behind it.
 */
#include "Game/WeaponSystem/HitEffect.h"

#include "Game/SurfaceSystem/Surface.h"

namespace Game::WeaponSystem {

void SurfaceHitEffect::Spawn(const platform::Vector3& position, const platform::Quaternion& rotation) const {
    if (ObjectPoolingSystem::PoolSO* pool = m_effect.get()) pool->Spawn(position, rotation);
}

void HitEffect::Spawn(const SurfaceSystem::Surface* surface, const platform::Vector3& position,
                      const platform::Quaternion& rotation) const {
    if (surface) {
        const SurfaceSystem::SurfaceDataSO* data = surface->data();
        for (const SurfaceHitEffect& entry : m_hitEffects) {
            if (entry.surface() == data) {
                entry.Spawn(position, rotation);
                // Leaving here keeps the default from spawning on top of the row's effect, and
                // means a later row for the same surface is not reached.
                return;
            }
        }
    }
    if (ObjectPoolingSystem::PoolSO* pool = m_default.get()) pool->Spawn(position, rotation);
}

}  // namespace Game::WeaponSystem
