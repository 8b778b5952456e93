/*
 * Drives the player's weapons and crosshair each frame and keeps the mission's death counts. Input
 * goes to whichever weapon the index reference selects at that moment, so a change of selection
 * has to pass through UpdateCurrentWeapon to switch the weapon objects and notify listeners. Squad
 * units report deaths through the singleton instance, and the counters raise the end-of-mission
 * events.
 */
#include "Game/Custom/PlayerDrone.h"

#include "Game/Combat/Health.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace Game::Custom {

namespace {

// A variable-mode reference without its asset reads as nothing instead of throwing every frame.
platform::Transform* ResolveTransform(const TransformReference& reference) {
    if (reference.useVariable && !reference.variable.get()) return nullptr;
    return reference.value().get();
}

std::int32_t ReadIndex(const IntReference& reference) {
    // -1 is never a valid index, so a missing asset follows the same path as a bad selection.
    if (reference.useVariable && !reference.variable.get()) return -1;
    return reference.value();
}

}  // namespace

void PlayerDrone::Awake() {
    SingletonBehaviour<PlayerDrone>::Awake();
    // A duplicate must stop here, or it would switch weapons and raise events beside the ruling
    // drone.
    if (Instance() != this) return;
    UpdateCurrentWeapon();
    for (const auto& unit : hvt)
        if (SquadUnit* u = unit.get()) u->SetUPEnemyHVT();
}

void PlayerDrone::Update() {
    HandleFiring();
    HandleAim();
}

void PlayerDrone::HandleFiring() {
    // The delayed release comes before new input is read; otherwise it would cancel a press made
    // in this frame. It goes to the weapon that was pulled, even if the selection has changed
    // since.
    if (WeaponSystem::ShootingWeapon* tapped = pendingRelease_.get()) tapped->Fire(false);
    pendingRelease_.reset();

    const bool down = platform::Input::GetButtonDown(m_fireInputAxis);
    const bool up = platform::Input::GetButtonUp(m_fireInputAxis);
    if (!down && !up) return;
    WeaponSystem::ShootingWeapon* weapon = currentWeapon();
    if (!weapon) return;
    // If the button is still held after both edges, it was released and pressed again, so the next
    // branch runs and the trigger stays pulled.
    if (down && up && !platform::Input::GetButton(m_fireInputAxis)) {
        // Pressed and released inside this frame: pull now, release next frame.
        weapon->Fire(true);
        pendingRelease_ = platform::Ref<WeaponSystem::ShootingWeapon>(weapon);
    } else if (down) {
        weapon->Fire(true);
    } else {
        weapon->Fire(false);
    }
}

void PlayerDrone::HandleAim() {
    platform::Transform* from = ResolveTransform(origin);
    if (!from) return;
    ray = platform::Ray(from->position(), from->forward());
    // Without a hit the crosshair point keeps its last position.
    if (!platform::Physics::Raycast(ray, hit, maxDistance, layerMask.value)) return;
    if (platform::Transform* point = ResolveTransform(crosshairPoint)) point->position(hit.point);
}

void PlayerDrone::SetCurrentWeapon(std::int32_t index) {
    if (!IsValidWeaponIndex(index)) {
        WarnBadIndexOnce(index);
        return;
    }
    // There is nowhere to store the index without the asset, so the call ends with no weapon
    // switch and no event.
    if (currentWeaponIndex.useVariable && !currentWeaponIndex.variable.get()) return;
    currentWeaponIndex.value(index);
    UpdateCurrentWeapon();
}

void PlayerDrone::UpdateCurrentWeapon() {
    // Everything goes off first, so at most one listed weapon stays active whatever was active
    // before.
    for (const auto& weapon : weapons)
        if (WeaponSystem::ShootingWeapon* w = weapon.get()) w->gameObject().SetActive(false);
    const std::int32_t index = ReadIndex(currentWeaponIndex);
    if (WeaponSystem::ShootingWeapon* selected = currentWeapon())
        selected->gameObject().SetActive(true);
    else if (!IsValidWeaponIndex(index))
        WarnBadIndexOnce(index);
    // Raised even when no weapon was activated, so listeners can receive -1 or another index
    // outside the list and must check it.
    onWeaponChanged.Invoke(index);
}

WeaponSystem::ShootingWeapon* PlayerDrone::currentWeapon() const {
    const std::int32_t index = ReadIndex(currentWeaponIndex);
    // The range test must precede the cast, since a negative index would become a huge unsigned
    // one.
    if (!IsValidWeaponIndex(index)) return nullptr;
    return weapons[static_cast<std::size_t>(index)].get();
}

void PlayerDrone::EnemyKilled(SquadUnitType type) {
    enemiesKilled_ += 1.0f;
    switch (type) {
        case SquadUnitType::Men:
            menKilled_ += 1.0f;
            break;
        case SquadUnitType::AirVehciles:
            airVehcilesDestroyed_ += 1.0f;
            break;
        case SquadUnitType::Vehicles:
            vehiclesDestroyed_ += 1.0f;
            break;
        case SquadUnitType::Turrets:
            turretsDestroyed_ += 1.0f;
            break;
    }
    // The count includes every reported enemy, high-value or not. With 3 entries in hvt, the third
    // kill raises the event and the fourth raises it again, so listeners must cope with repeats.
    if (enemiesKilled_ >= static_cast<float>(hvt.size())) onAllEnemiesKilled.Invoke();
}

void PlayerDrone::AllyDead(SquadUnitType) {
    alliesDead_ += 1.0f;
    // The size test keeps an empty list from counting as all dead, since 1 >= 0 would hold at the
    // first death.
    if (!allies.empty() && alliesDead_ >= static_cast<float>(allies.size())) onAllAlliesDead.Invoke();
}

void PlayerDrone::WarnBadIndexOnce(std::int32_t index) {
    if (warnedBadIndex_) return;
    warnedBadIndex_ = true;
    platform::Log::Warningf("PlayerDrone '{}': weapon index {} is outside its {} weapons",
                            gameObject().name(), index, weapons.size());
}

void PlayerDrone::Serialize(platform::Archive& archive) {
    SingletonBehaviour<PlayerDrone>::Serialize(archive);
    archive.Field("health", health);
    archive.Field("allies", allies);
    archive.Field("hvt", hvt);
    archive.Field("onAllEnemiesKilled", onAllEnemiesKilled);
    archive.Field("onAllAlliesDead", onAllAlliesDead);
    archive.Field("weapons", weapons);
    archive.Field("currentWeaponIndex", currentWeaponIndex);
    archive.Field("onWeaponChanged", onWeaponChanged);
    archive.Field("maxDistance", maxDistance);
    archive.Field("layerMask", layerMask);
    archive.Field("origin", origin);
    archive.Field("crosshairPoint", crosshairPoint);
}

}  // namespace Game::Custom
