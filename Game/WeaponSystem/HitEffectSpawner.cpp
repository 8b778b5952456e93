/*
 * Turns whatever the caller knows about a hit into a Surface pointer and passes it to the
 * serialized HitEffect, which chooses the effect.
 */
#include "Game/WeaponSystem/HitEffectSpawner.h"

#include "Game/SurfaceSystem/Surface.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::WeaponSystem {

void HitEffectSpawner::Spawn(const SurfaceSystem::Surface* surface, const platform::Vector3& position,
                             const platform::Quaternion& rotation) const {
    hitEffect.Spawn(surface, position, rotation);
}

void HitEffectSpawner::Spawn(const platform::Component* struck, const platform::Vector3& position,
                             const platform::Quaternion& rotation) const {
    // Both branches give a GameObject pointer, so this resolves to the overload below and does not
    // call itself again.
    Spawn(struck ? &struck->gameObject() : static_cast<const platform::GameObject*>(nullptr), position, rotation);
}

void HitEffectSpawner::Spawn(const platform::GameObject* struck, const platform::Vector3& position,
                             const platform::Quaternion& rotation) const {
    // A null `struck` is accepted: it becomes a null surface, which HitEffect answers with its
    // default effect.
    const SurfaceSystem::Surface* surface = struck ? struck->GetComponent<SurfaceSystem::Surface>() : nullptr;
    hitEffect.Spawn(surface, position, rotation);
}

void HitEffectSpawner::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("hitEffect", hitEffect);
}

}  // namespace Game::WeaponSystem
