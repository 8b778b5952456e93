#pragma once
// HitEffectSpawner: the component through which projectiles spawn their hit effect. The surface may be
// given directly, as any component of the struck object or as the struck object itself; the last two
// look for a Surface on that object only (not its parents or children).
#include "Game/WeaponSystem/HitEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace Game::WeaponSystem {

class HitEffectSpawner : public platform::Behaviour {
public:
    void Spawn(const SurfaceSystem::Surface* surface, const platform::Vector3& position,
               const platform::Quaternion& rotation) const;
    void Spawn(const platform::Component* struck, const platform::Vector3& position,
               const platform::Quaternion& rotation) const;
    void Spawn(const platform::GameObject* struck, const platform::Vector3& position,
               const platform::Quaternion& rotation) const;

    void Serialize(platform::Archive& archive) override;

    HitEffect hitEffect;
};

}  // namespace Game::WeaponSystem
