/*
 * Fires by taking an object from the pool asset at the muzzle's pose and then, if asked to, giving
 * it the muzzle's layer.
 */
#include "Game/ProjectileSystem/ProjectileSpawner.h"

#include "Game/LayerMaskUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::ProjectileSystem {

void ProjectileSpawner::Fire() {
    platform::GameObject* spawned = _projectile->Spawn(transform().position(), transform().rotation());
    // The layer is read at each shot, so a change to the muzzle's layer applies from the next one.
    if (spawned && setLayerOfSpawnedObjects) LayerMaskUtility::SetLayer(*spawned, gameObject().layer(), true);
}

void ProjectileSpawner::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_projectile", _projectile);
    archive.Field("setLayerOfSpawnedObjects", setLayerOfSpawnedObjects);
}

}  // namespace Game::ProjectileSystem
