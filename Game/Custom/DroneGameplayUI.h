#pragma once
// DroneGameplayUI: the mission HUD (one per mission scene): the drone's health bar, the crosshair of
// the selected weapon, one WeaponUI panel per drone weapon, and one more random crack overlay for
// every hit the drone's Health accepts. It binds itself to the PlayerDrone before its first frame and
// from then on only reacts to the drone's events; it does no per-frame work.
//
// Crosshairs and panels pair with the drone's weapons by index. Choices for bad input:
// - Panels beyond the drone's weapons stay unbound (one warning); a missing panel is skipped.
// - A selected index without a crosshair leaves every crosshair off.
// - Without a drone (the singleton lookup warns), a drone health, a health bar or cracks, the parts
//   that need them are skipped.
#include <vector>

#include "Game/SingletonBehaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::UI {
class FillerUI;
}
namespace Game::Utility {
class RandomGameObjectActivator;
}

namespace Game::Custom {

class PlayerDrone;
class WeaponUI;

class DroneGameplayUI : public SingletonBehaviour<DroneGameplayUI> {
public:
    void Start() override;
    void OnDestroy() override;

    // Bindable: fills the health bar to the drone's health fraction.
    void UpdateHealth();
    // Bindable: shows the selected weapon's crosshair alone.
    void UpdateCrosshair();
    // Bindable: redraws every weapon panel.
    void UpdateWeaponsUI();
    // Bindable: the three above, in that order.
    void UpdateUI();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<UI::FillerUI> healthBar;
    platform::Ref<Utility::RandomGameObjectActivator> cracks;
    std::vector<platform::Ref<platform::GameObject>> crosshairs;
    std::vector<platform::Ref<WeaponUI>> weapons;

private:
    PlayerDrone* player() const;
    void Unsubscribe();

    platform::Ref<PlayerDrone> boundDrone_;
    platform::CallbackToken weaponChangedToken_{};
    platform::CallbackToken healthChangedToken_{};
    platform::CallbackToken damagedToken_{};
};

}  // namespace Game::Custom
