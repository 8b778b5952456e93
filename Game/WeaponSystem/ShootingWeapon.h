#pragma once
// ShootingWeapon: the trigger, the magazine and the timing of a gun or launcher. Callers only pull or
// release the trigger (Fire(true) / Fire(false)) and may ask for a reload; the shots themselves are
// fired by the weapon's ProjectileSpawners, all of them on every shot, for one bullet per shot.
//
// Every frame (scaled time, so a time scale of 0 freezes the weapon): the time since the last shot
// grows; a reload in progress advances and, once `reloadTime` has passed, refills the magazine; then,
// while the trigger is down and `fireDelay` has passed since the last shot, one shot leaves. At most
// one shot leaves per frame. SingleShot releases the trigger after its shot, Burst after `burstAmount`
// shots (Fire calls are ignored while a burst runs), Continous holds it until Fire(false).
//
// An empty magazine never fires. With `autoReload` the shot that empties it starts a reload at once;
// without it that shot releases the trigger and ends any burst, and the weapon waits at 0 bullets
// until Reload() or the next Fire(true), which starts a reload. A reload never leaves the trigger
// down: it must be pulled again afterwards. A burst cut short by a reload or an empty magazine is
// forgotten, so the next pull fires a whole burst. A missing spawner is skipped.
//
// The random options of burstAmount, maxBullets, fireDelay and reloadTime are drawn on their first
// read and kept for the weapon's life.
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/MultiOptionValues.h"
#include "Game/WeaponSystem/FireMode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::ProjectileSystem {
class ProjectileSpawner;
}

namespace Game::WeaponSystem {

class ShootingWeapon : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Bindable: pulls (true) or releases (false) the trigger.
    void Fire(bool fire);
    // Bindable: starts a reload unless one is running; also with a full magazine.
    void Reload();

    FireMode mode() const { return fireMode; }
    int maximumBullets() const { return maxBullets.value(); }
    int currentBullets() const { return currentBullets_; }
    bool isBursting() const { return isBursting_; }
    bool isReloading() const { return isReloading_; }
    float _timeSinceLastFire() const { return _timeSinceLastFire_; }
    float _timeSinceReloading() const { return _timeSinceReloading_; }
    // Whether the trigger is down (pulled and not yet released, fired or cancelled).
    bool isTriggerDown() const { return fire_; }

    void Serialize(platform::Archive& archive) override;

    FireMode fireMode = FireMode::SingleShot;
    MultiOptionInt burstAmount;
    MultiOptionInt maxBullets;
    MultiOptionFloat fireDelay;
    MultiOptionFloat reloadTime;
    bool startLoaded = true;
    bool autoReload = true;
    std::vector<platform::Ref<ProjectileSystem::ProjectileSpawner>> _projectileSpawners;
    VoidBindableEvent onFired;
    VoidBindableEvent onReloadingStart;
    VoidBindableEvent onReloadingFinished;

private:
    void BeginReload();
    void Shoot();
    // Releases the trigger and ends the burst.
    void Release();

    float _timeSinceLastFire_ = 0.0f;
    float _timeSinceReloading_ = 0.0f;
    bool fire_ = false;
    int bulletsBursted = 0;
    int currentBullets_ = 0;
    bool isBursting_ = false;
    bool isReloading_ = false;
};

}  // namespace Game::WeaponSystem
