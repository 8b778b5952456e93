#pragma once
// SurfaceHitEffect: one row of a hit-effect table: the effect pool used for hits on one surface kind.
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/SurfaceSystem/SurfaceDataSO.h"
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Game::WeaponSystem {

struct SurfaceHitEffect {
    SurfaceSystem::SurfaceDataSO* surface() const { return m_surface.get(); }

    // Takes an effect from `m_effect` at the position and rotation; an empty or missing pool spawns nothing.
    void Spawn(const platform::Vector3& position, const platform::Quaternion& rotation) const;

    void Serialize(platform::Archive& archive) {
        archive.Field("m_effect", m_effect);
        archive.Field("m_surface", m_surface);
    }

    platform::Ref<ObjectPoolingSystem::PoolSO> m_effect;
    platform::Ref<SurfaceSystem::SurfaceDataSO> m_surface;
};

}  // namespace Game::WeaponSystem
