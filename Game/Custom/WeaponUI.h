#pragma once
// WeaponUI: the HUD panel of one drone weapon. Its image is tinted `reloading` while the weapon
// reloads, else `selected` while it is the drone's current weapon, else `normal`; the magazine is
// drawn as two strips, the full one sized once at binding and the remaining one after every shot,
// reload start and finish and weapon change, bulletSize UI units per bullet.
//
// A weapon switched off before its own creation (a drone deactivates its other weapons while it is
// created, before their turn comes) is drawn with the magazine it will start with, not an empty one.
//
// SetUP binds the panel to a drone and a weapon; binding again moves the panel's subscriptions to the
// new pair. Without a weapon the panel draws nothing; missing strips or image are skipped.
#include "Game/RenderDependencies.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}
namespace Game::WeaponSystem {
class ShootingWeapon;
}

namespace Game::Custom {

class PlayerDrone;

class WeaponUI : public platform::Behaviour {
public:
    void OnDestroy() override { Unsubscribe(); }

    void SetUP(PlayerDrone* drone, WeaponSystem::ShootingWeapon* gun);
    // Bindable: redraws the tint and the remaining-bullets strip.
    void UpdateUI();

    platform::Ref<platform::Image> image() { return _image.Resolve(this); }

    void Serialize(platform::Archive& archive) override;

    static constexpr float bulletSize = 23.0f;

    ImageDependency _image;
    platform::Color selected = platform::Color::White();
    platform::Color normal = platform::Color::White();
    platform::Color reloading = platform::Color::White();
    platform::Ref<platform::RectTransform> currentBullets;
    platform::Ref<platform::RectTransform> maxBullets;

    // Run time, given by SetUP.
    platform::Ref<WeaponSystem::ShootingWeapon> weapon;
    platform::Ref<PlayerDrone> player;

private:
    static int ShownBullets(const WeaponSystem::ShootingWeapon& gun);
    void Unsubscribe();

    platform::CallbackToken weaponChangedToken_{};
    platform::CallbackToken firedToken_{};
    platform::CallbackToken reloadStartToken_{};
    platform::CallbackToken reloadFinishToken_{};
};

}  // namespace Game::Custom
