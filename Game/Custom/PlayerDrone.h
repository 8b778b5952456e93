#pragma once
// PlayerDrone: the player's drone and the score of the mission (one per mission scene).
//
// It carries the player's weapons and pulls or releases the selected one's trigger from the touch
// fire button, keeps the crosshair point on whatever its aim ray hits, and counts the deaths that
// squad units report: enemies by kind, allies in one counter. As many enemy deaths as there are
// high-value targets raise onAllEnemiesKilled (again on every further enemy death); as many ally
// deaths as there are listed allies raise onAllAlliesDead (never with no allies listed).
//
// Firing: a press fires Fire(true), a release Fire(false). A tap that presses and releases within
// one frame pulls the trigger that frame and releases it on the drone's next frame, so the weapon
// gets exactly one frame with the trigger down (one shot, or one burst) and is never left firing.
//
// Choices for bad input:
// - The selected index must lie inside `weapons`. SetCurrentWeapon with an index outside it is
//   ignored (the selection stays, no event); an authored index outside it selects no weapon: every
//   weapon is deactivated and the fire button does nothing. Each drone warns once about either.
// - A missing weapon entry, a missing origin or crosshair point is skipped quietly (no aim, no
//   fire); a variable-mode reference without its asset counts as missing.
// - A second drone in the scene destroys its own object and applies nothing (the first one rules).
#include <cstdint>
#include <string_view>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/Custom/SquadUnitType.h"
#include "Game/References.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace Game::Combat {
class Health;
}
namespace Game::WeaponSystem {
class ShootingWeapon;
}

namespace Game::Custom {

class SquadUnit;

class PlayerDrone : public SingletonBehaviour<PlayerDrone> {
public:
    void Awake() override;
    void Update() override;

    // Bindable (weapon buttons): selects weapon `index` and applies the selection.
    void SetCurrentWeapon(std::int32_t index);
    // Bindable: activates the selected weapon alone and raises onWeaponChanged with its index.
    void UpdateCurrentWeapon();

    void EnemyKilled(SquadUnitType type);
    void AllyDead(SquadUnitType type);

    // The selected weapon; null when the index lies outside `weapons` or its entry is missing.
    WeaponSystem::ShootingWeapon* currentWeapon() const;
    bool IsValidWeaponIndex(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < weapons.size();
    }

    float airVehcilesDestroyed() const { return airVehcilesDestroyed_; }
    float menKilled() const { return menKilled_; }
    float turretsDestroyed() const { return turretsDestroyed_; }
    float vehiclesDestroyed() const { return vehiclesDestroyed_; }
    float alliesDead() const { return alliesDead_; }
    float enemiesKilled() const { return enemiesKilled_; }

    void Serialize(platform::Archive& archive) override;

    static constexpr std::string_view m_fireInputAxis = "Fire1";

    platform::Ref<Combat::Health> health;
    std::vector<platform::Ref<SquadUnit>> allies;
    std::vector<platform::Ref<SquadUnit>> hvt;
    VoidBindableEvent onAllEnemiesKilled;
    VoidBindableEvent onAllAlliesDead;
    std::vector<platform::Ref<WeaponSystem::ShootingWeapon>> weapons;
    IntReference currentWeaponIndex;
    IntBindableEvent onWeaponChanged;
    float maxDistance = 100.0f;
    platform::LayerMask layerMask = platform::LayerMask::Everything();
    TransformReference origin;
    TransformReference crosshairPoint;

    // Run time: the aim ray of this frame and its last hit.
    platform::RaycastHit hit;
    platform::Ray ray;

private:
    void HandleFiring();
    void HandleAim();
    void WarnBadIndexOnce(std::int32_t index);

    float airVehcilesDestroyed_ = 0.0f;
    float menKilled_ = 0.0f;
    float turretsDestroyed_ = 0.0f;
    float vehiclesDestroyed_ = 0.0f;
    float alliesDead_ = 0.0f;
    float enemiesKilled_ = 0.0f;

    // The weapon a same-frame tap pulled, released on the next frame.
    platform::Ref<WeaponSystem::ShootingWeapon> pendingRelease_;
    bool warnedBadIndex_ = false;
};

}  // namespace Game::Custom
