#pragma once
// DroneShooterWeapon: holds its weapon's trigger down while a target transform is within range. Every
// frame, while `canFire` is set, it calls Fire with whether the distance from this object to the
// target is at most `attackRange`. Clearing `canFire` calls nothing (the weapon is not released).
#include "Game/References.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::WeaponSystem {

class ShootingWeapon;

class DroneShooterWeapon : public platform::Behaviour {
public:
    void Update() override;

    // Bindable; also cleared directly when the unit dies.
    void CanFire(bool active) { canFire = active; }

    void Serialize(platform::Archive& archive) override;

    bool canFire = true;
    float attackRange = 10.0f;
    platform::Ref<ShootingWeapon> weapon;
    TransformReference target;
};

}  // namespace Game::WeaponSystem
