#pragma once
// ProjectileSpawner: one muzzle. Each Fire takes a projectile (or missile) from `_projectile` at the
// muzzle's world position and rotation; with `setLayerOfSpawnedObjects` the spawned object takes the
// muzzle object's layer (through LayerMaskUtility::SetLayer with children), so the shot falls under the
// collision rules of whoever fired it. An empty pool fires nothing and nothing else happens.
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::ProjectileSystem {

class ProjectileSpawner : public platform::Behaviour {
public:
    // Bindable; called by ShootingWeapon once per shot.
    virtual void Fire();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<ObjectPoolingSystem::PoolSO> _projectile;
    bool setLayerOfSpawnedObjects = true;
};

}  // namespace Game::ProjectileSystem
