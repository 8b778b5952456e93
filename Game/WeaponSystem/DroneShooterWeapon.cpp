/*
 * Compares the distance to a target with a range each frame and passes the result on as the
 * weapon's trigger state.
 */
#include "Game/WeaponSystem/DroneShooterWeapon.h"

#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Game::WeaponSystem {

void DroneShooterWeapon::Update() {
    if (!canFire) return;
    const float distance = platform::math::Distance(transform().position(), target.position());
    // With the default range of 10, a target 10 units away pulls the trigger and one at 10.5
    // releases it.
    weapon->Fire(distance <= attackRange);
}

void DroneShooterWeapon::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("canFire", canFire);
    archive.Field("attackRange", attackRange);
    archive.Field("weapon", weapon);
    archive.Field("target", target);
}

}  // namespace Game::WeaponSystem
