/*
 * Fills a type registry with the player drone, squad and mission HUD components. Each entry ties a
 * C++ class and its base to a full string name, and lists by name those methods that can be looked
 * up and called through the registry. The core types go in first, since Behaviour is the base
 * named for four of the five entries.
 */
#include "Game/Custom/DroneMissionTypes.h"

#include "Game/Custom/DroneGameplayUI.h"
#include "Game/Custom/PlayerDrone.h"
#include "Game/Custom/SquadCommander.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/Custom/WeaponUI.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Custom {

void RegisterDroneMissionTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    platform::RegisterCoreTypes(registry);

    registry.Register<PlayerDrone, Behaviour>("Game.Custom.PlayerDrone")
        .Method<&PlayerDrone::SetCurrentWeapon>("SetCurrentWeapon")
        .Method<&PlayerDrone::UpdateCurrentWeapon>("UpdateCurrentWeapon");
    // SquadUnit's base here is an indicator type, not Behaviour, and this function does not
    // register that base itself.
    registry.Register<SquadUnit, UI::AuthorIndicatorUI>("Game.Custom.SquadUnit")
        .Method<&SquadUnit::SetUPEnemyHVT>("SetUPEnemyHVT");
    registry.Register<SquadCommander, Behaviour>("Game.Custom.SquadCommander")
        .Method<&SquadCommander::HandleMovement>("HandleMovement");

    registry.Register<DroneGameplayUI, Behaviour>("Game.Custom.DroneGameplayUI")
        .Method<&DroneGameplayUI::UpdateHealth>("UpdateHealth")
        .Method<&DroneGameplayUI::UpdateCrosshair>("UpdateCrosshair")
        .Method<&DroneGameplayUI::UpdateWeaponsUI>("UpdateWeaponsUI")
        .Method<&DroneGameplayUI::UpdateUI>("UpdateUI");
    registry.Register<WeaponUI, Behaviour>("Game.Custom.WeaponUI").Method<&WeaponUI::UpdateUI>("UpdateUI");
}

}  // namespace Game::Custom
