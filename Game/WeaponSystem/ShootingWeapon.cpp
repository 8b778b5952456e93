#include "Game/WeaponSystem/ShootingWeapon.h"

#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "platform/core/Archive.h"
#include "platform/core/Time.h"

namespace Game::WeaponSystem {

void ShootingWeapon::Awake() { currentBullets_ = startLoaded ? maximumBullets() : 0; }

void ShootingWeapon::Fire(bool fire) {
    if (isBursting_) return;
    if (!fire) {
        fire_ = false;
        return;
    }
    if (isReloading_) return;
    if (currentBullets_ <= 0) {
        Reload();
        return;
    }
    if (fireMode == FireMode::Burst) isBursting_ = true;
    fire_ = true;
}

void ShootingWeapon::Reload() {
    if (isReloading_) return;
    BeginReload();
}

void ShootingWeapon::BeginReload() {
    Release();
    isReloading_ = true;
    onReloadingStart.Invoke();
}

void ShootingWeapon::Release() {
    // A burst cut short counts from zero again, so the next pull fires a whole burst.
    bulletsBursted = 0;
    isBursting_ = false;
    fire_ = false;
}

void ShootingWeapon::Update() {
    const float dt = platform::Time::deltaTime();
    _timeSinceLastFire_ += dt;

    if (isReloading_) {
        _timeSinceReloading_ += dt;
        if (_timeSinceReloading_ >= reloadTime.value()) {
            _timeSinceReloading_ = 0.0f;
            currentBullets_ = maximumBullets();
            isReloading_ = false;
            onReloadingFinished.Invoke();
        }
    }

    if (!fire_) return;
    if (_timeSinceLastFire_ < fireDelay.value()) return;
    // Only reachable without autoReload (a burst or a held trigger outliving the magazine is released
    // by the emptying shot below), kept so that an empty magazine can never fire.
    if (currentBullets_ <= 0) {
        Release();
        return;
    }

    Shoot();

    switch (fireMode) {
        case FireMode::SingleShot: fire_ = false; break;
        case FireMode::Burst:
            if (++bulletsBursted >= burstAmount.value()) Release();
            break;
        case FireMode::Continous: break;
    }

    if (currentBullets_ <= 0) {
        if (autoReload) {
            if (!isReloading_) BeginReload();
        } else {
            Release();
        }
    }
}

void ShootingWeapon::Shoot() {
    _timeSinceLastFire_ = 0.0f;
    // A muzzle that is missing is skipped; the others still fire.
    for (const auto& spawner : _projectileSpawners)
        if (ProjectileSystem::ProjectileSpawner* s = spawner.get()) s->Fire();
    --currentBullets_;
    onFired.Invoke();
}

void ShootingWeapon::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("fireMode", fireMode);
    archive.Field("burstAmount", burstAmount);
    archive.Field("maxBullets", maxBullets);
    archive.Field("fireDelay", fireDelay);
    archive.Field("reloadTime", reloadTime);
    archive.Field("startLoaded", startLoaded);
    archive.Field("autoReload", autoReload);
    archive.Field("_projectileSpawners", _projectileSpawners);
    archive.Field("onFired", onFired);
    archive.Field("onReloadingStart", onReloadingStart);
    archive.Field("onReloadingFinished", onReloadingFinished);
}

}  // namespace Game::WeaponSystem
