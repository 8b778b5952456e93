/*
 * Keeps a weapon panel in step with its gun and drone through callbacks instead of polling. SetUP
 * swaps the subscriptions and sizes the full strip, and every later event leads to UpdateUI, which
 * reads the state afresh from the gun and drone.
 */
#include "Game/Custom/WeaponUI.h"

#include "Game/Custom/PlayerDrone.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Archive.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game::Custom {

void WeaponUI::SetUP(PlayerDrone* drone, WeaponSystem::ShootingWeapon* gun) {
    // This has to come before weapon and player are overwritten, because Unsubscribe finds the old
    // pair through those fields.
    Unsubscribe();
    weapon = platform::Ref<WeaponSystem::ShootingWeapon>(gun);
    player = platform::Ref<PlayerDrone>(drone);
    if (gun) {
        // With 30 as the maximum the strip is 30 * 23 = 690 units wide; UpdateUI never resizes it.
        if (platform::RectTransform* full = maxBullets.get())
            full->SetSizeWithCurrentAnchors(0, static_cast<float>(gun->maximumBullets()) * bulletSize);
        firedToken_ = gun->onFired.AddListener([this] { UpdateUI(); });
        reloadStartToken_ = gun->onReloadingStart.AddListener([this] { UpdateUI(); });
        reloadFinishToken_ = gun->onReloadingFinished.AddListener([this] { UpdateUI(); });
    }
    // The callback's integer is ignored, since UpdateUI compares the drone's current weapon with
    // its own gun.
    if (drone) weaponChangedToken_ = drone->onWeaponChanged.AddListener([this](std::int32_t) { UpdateUI(); });
    UpdateUI();
}

void WeaponUI::UpdateUI() {
    WeaponSystem::ShootingWeapon* gun = weapon.get();
    if (!gun) return;
    if (platform::Image* tinted = image().get()) {
        const PlayerDrone* drone = player.get();
        // Reloading is tested first, so the current weapon still shows the reloading tint while it
        // reloads.
        if (gun->isReloading())
            tinted->color(reloading);
        else if (drone && drone->currentWeapon() == gun)
            tinted->color(selected);
        else
            tinted->color(normal);
    }
    if (platform::RectTransform* remaining = currentBullets.get())
        remaining->SetSizeWithCurrentAnchors(0, static_cast<float>(ShownBullets(*gun)) * bulletSize);
}

// For a maximum of 30, a gun still in the Created state gives 30 with startLoaded and 0 without;
// after that its live count is used.
int WeaponUI::ShownBullets(const WeaponSystem::ShootingWeapon& gun) {
    // A weapon the drone switched off before it was ever created still has its magazine to load.
    if (gun.lifecycleState() == platform::LifecycleState::Created)
        return gun.startLoaded ? gun.maximumBullets() : 0;
    return gun.currentBullets();
}

void WeaponUI::Unsubscribe() {
    if (WeaponSystem::ShootingWeapon* gun = weapon.get()) {
        gun->onFired.RemoveListener(firedToken_);
        gun->onReloadingStart.RemoveListener(reloadStartToken_);
        gun->onReloadingFinished.RemoveListener(reloadFinishToken_);
    }
    if (PlayerDrone* drone = player.get()) drone->onWeaponChanged.RemoveListener(weaponChangedToken_);
    // The tokens are cleared so that a second Unsubscribe, say from OnDestroy, does not hand in
    // old ones.
    firedToken_ = reloadStartToken_ = reloadFinishToken_ = weaponChangedToken_ = {};
}

void WeaponUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_image", _image);
    archive.Field("selected", selected);
    archive.Field("normal", normal);
    archive.Field("reloading", reloading);
    archive.Field("currentBullets", currentBullets);
    archive.Field("maxBullets", maxBullets);
}

}  // namespace Game::Custom
