#pragma once
// AIWeapon: pulls its weapon's trigger exactly while its TargetSearcher has a target. Every frame, while
// `m_canFire` is set, it calls Fire with the searcher's result (so Fire(false) every frame without a
// target). Clearing `m_canFire` calls nothing, not even Fire(false): a weapon in the middle of firing
// stops only by its own rules.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::AI {
class TargetSearcher;
}

namespace Game::WeaponSystem {

class ShootingWeapon;

class AIWeapon : public platform::Behaviour {
public:
    void Update() override { HandleFiring(); }

    // Bindable; also cleared directly when the unit dies.
    void CanFire(bool active) { m_canFire = active; }

    void Serialize(platform::Archive& archive) override;

    bool m_canFire = true;
    platform::Ref<AI::TargetSearcher> m_targetSearcher;
    platform::Ref<ShootingWeapon> m_weapon;

protected:
    virtual void HandleFiring();
};

}  // namespace Game::WeaponSystem
