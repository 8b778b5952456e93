/*
 * Keeps the mission HUD in step with the player drone. Start draws the current state, binds the
 * weapon panels and subscribes to the drone's events; the listeners then call the same update
 * methods, which read the drone afresh instead of using the event's argument. The listeners
 * capture this object, so Unsubscribe has to run before it goes away.
 */
#include "Game/Custom/DroneGameplayUI.h"

#include "Game/Combat/Health.h"
#include "Game/Custom/PlayerDrone.h"
#include "Game/Custom/WeaponUI.h"
#include "Game/UI/FillerUI.h"
#include "Game/Utility/RandomGameObjectActivator.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Archive.h"
#include "platform/core/Log.h"

namespace Game::Custom {

PlayerDrone* DroneGameplayUI::player() const {
    return PlayerDrone::Instance();
}

void DroneGameplayUI::Start() {
    // Does nothing on a first run, when no drone is bound; on a repeated Start it removes the old
    // listeners, so that one event does not update the HUD twice.
    Unsubscribe();
    UpdateHealth();
    UpdateCrosshair();
    PlayerDrone* drone = player();
    if (!drone) return;

    if (weapons.size() > drone->weapons.size())
        platform::Log::Warningf(
            "DroneGameplayUI '{}': {} weapon panels for {} drone weapons; the extra ones stay unbound",
            gameObject().name(), weapons.size(), drone->weapons.size());
    // The shorter list sets the limit: with 4 panels and 3 drone weapons, panels 0 to 2 are bound
    // and panel 3 is left alone.
    for (std::size_t k = 0; k < weapons.size() && k < drone->weapons.size(); ++k)
        if (WeaponUI* panel = weapons[k].get()) panel->SetUP(drone, drone->weapons[k].get());

    // Remembers which drone holds the listeners, so Unsubscribe goes back to that one and does not
    // depend on what the singleton lookup returns later.
    boundDrone_ = platform::Ref<PlayerDrone>(drone);
    weaponChangedToken_ = drone->onWeaponChanged.AddListener([this](std::int32_t) { UpdateCrosshair(); });
    if (Combat::Health* h = drone->health.get()) {
        healthChangedToken_ = h->onHealthChanged.AddListener([this](float) { UpdateHealth(); });
        damagedToken_ = h->onDamaged.AddListener([this](float) {
            if (Utility::RandomGameObjectActivator* overlays = cracks.get()) overlays->EnableRandom();
        });
    }
}

void DroneGameplayUI::OnDestroy() {
    Unsubscribe();
    SingletonBehaviour<DroneGameplayUI>::OnDestroy();
}

void DroneGameplayUI::Unsubscribe() {
    PlayerDrone* drone = boundDrone_.get();
    if (!drone) return;
    drone->onWeaponChanged.RemoveListener(weaponChangedToken_);
    if (Combat::Health* h = drone->health.get()) {
        h->onHealthChanged.RemoveListener(healthChangedToken_);
        h->onDamaged.RemoveListener(damagedToken_);
    }
    boundDrone_.reset();
}

void DroneGameplayUI::UpdateHealth() {
    UI::FillerUI* bar = healthBar.get();
    PlayerDrone* drone = player();
    Combat::Health* h = drone ? drone->health.get() : nullptr;
    if (bar && h) bar->Fill(h->currentHealth() / h->maxHealth());
}

void DroneGameplayUI::UpdateCrosshair() {
    // Every crosshair goes off before any early return below, so a missing drone or an unusable
    // index leaves none showing.
    for (const auto& crosshair : crosshairs)
        if (platform::GameObject* g = crosshair.get()) g->SetActive(false);
    PlayerDrone* drone = player();
    if (!drone) return;
    const IntReference& index = drone->currentWeaponIndex;
    // Reading a variable-mode index that has no asset would throw, so that case is left before
    // value() is called.
    if (index.useVariable && !index.variable.get()) return;
    const std::int32_t k = index.value();
    // The sign is tested before the cast to an unsigned size. With 3 crosshairs, indices 0 to 2
    // pass, while -1 and 3 both return here.
    if (k < 0 || static_cast<std::size_t>(k) >= crosshairs.size()) return;
    if (platform::GameObject* g = crosshairs[static_cast<std::size_t>(k)].get()) g->SetActive(true);
}

void DroneGameplayUI::UpdateWeaponsUI() {
    for (const auto& panel : weapons)
        if (WeaponUI* p = panel.get()) p->UpdateUI();
}

void DroneGameplayUI::UpdateUI() {
    UpdateHealth();
    UpdateCrosshair();
    UpdateWeaponsUI();
}

void DroneGameplayUI::Serialize(platform::Archive& archive) {
    SingletonBehaviour<DroneGameplayUI>::Serialize(archive);
    archive.Field("healthBar", healthBar);
    archive.Field("cracks", cracks);
    archive.Field("crosshairs", crosshairs);
    archive.Field("weapons", weapons);
}

}  // namespace Game::Custom
