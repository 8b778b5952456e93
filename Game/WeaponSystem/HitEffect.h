#pragma once
// HitEffect: picks the effect of a hit by the struck surface. The first table row naming the same
// surface asset as the struck Surface wins (identity, not content; a Surface without an asset matches
// a row without one); a hit without a Surface, or on a surface no row names, takes `m_default`. An
// empty pool spawns nothing, with no fallback to the default.
#include <vector>

#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/WeaponSystem/SurfaceHitEffect.h"
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Game::SurfaceSystem {
class Surface;
}

namespace Game::WeaponSystem {

struct HitEffect {
    void Spawn(const SurfaceSystem::Surface* surface, const platform::Vector3& position,
               const platform::Quaternion& rotation) const;

    void Serialize(platform::Archive& archive) {
        archive.Field("m_default", m_default);
        archive.Field("m_hitEffects", m_hitEffects);
    }

    platform::Ref<ObjectPoolingSystem::PoolSO> m_default;
    std::vector<SurfaceHitEffect> m_hitEffects;
};

}  // namespace Game::WeaponSystem
