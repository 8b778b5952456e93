/*
 * Enters the weapon components in the type registry under fixed names, together with the methods
 * that can be looked up by name.
 */
#include "Game/WeaponSystem/WeaponSystemTypes.h"

#include "Game/WeaponSystem/AIWeapon.h"
#include "Game/WeaponSystem/DroneShooterWeapon.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::WeaponSystem {

// The strings are independent of the C++ identifiers: renaming a class or method leaves them
// unchanged, and changing a string changes the name that lookups must use.
void RegisterWeaponSystemTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // Each registration below names Behaviour as its base, so the core types come first.
    platform::RegisterCoreTypes(registry);
    registry.Register<ShootingWeapon, Behaviour>("Game.WeaponSystem.ShootingWeapon",
                                                 "Game/Weapon System/Shooting Weapon")
        .Method<&ShootingWeapon::Fire>("Fire")
        .Method<&ShootingWeapon::Reload>("Reload");
    registry.Register<AIWeapon, Behaviour>("Game.WeaponSystem.AIWeapon", "Game/AI/AI Weapon")
        .Method<&AIWeapon::CanFire>("CanFire");
    registry.Register<DroneShooterWeapon, Behaviour>("Game.WeaponSystem.DroneShooterWeapon",
                                                     "Game/Custom/AI/Drone Shooter Weapon")
        .Method<&DroneShooterWeapon::CanFire>("CanFire");
    // No method is listed; Spawn is overloaded, so a plain &HitEffectSpawner::Spawn could not name
    // one of them.
    registry.Register<HitEffectSpawner, Behaviour>("Game.WeaponSystem.HitEffectSpawner",
                                                   "Game/Weapon System/Hit Effect Spawner");
}

}  // namespace Game::WeaponSystem
