/*
 * Turns scene loads, scene unloads and game events into a log of missions, of which at most one,
 * the last record, is open. A load opens a mission and subscribes to its events, the first outcome
 * event fixes its counters, and the unload of its scene or the start of the next mission closes it
 * with its reward. The flags open_ and ended_ steer this: shots and outcomes count only while the
 * mission is open and not ended. The listeners capture this object, so it has to outlive the
 * raising of those events.
 */
#include "MissionWatch.h"

#include <algorithm>

#include "Game/Custom/PlayerDrone.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelManager.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {

using Game::Custom::PlayerDrone;
using Game::LevelManagement::LevelManager;

Balances ReadBalances() {
    using platform::PlayerPrefs;
    return {PlayerPrefs::GetInt("Coins", 0), PlayerPrefs::GetInt("Gems", 0), PlayerPrefs::GetInt("Cash", 0)};
}

namespace {

template <class T>
void FindInScene(const platform::Scene& scene, std::vector<T*>& out) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.rootAt(i).GetComponentsInChildren(out, true);
}

}  // namespace

void MissionWatch::OnSceneLoaded(platform::Scene& scene) {
    scenesVisited_.push_back(scene.name());
    lastProgressFrame_ = engine_.time().frameCount;
    std::vector<LevelManager*> managers;
    std::vector<PlayerDrone*> drones;
    FindInScene(scene, managers);
    FindInScene(scene, drones);
    // A level's own scene, added beside the gameplay scene, belongs to the open mission; a scene with
    // a level manager is always a mission of its own.
    if (open_ && managers.empty()) {
        BindWeapons(scene);
        return;
    }
    if (managers.empty() && drones.empty()) return;
    // The previous mission is closed first: CloseReward writes to the last record and compares
    // with the old start balances, and StartMission replaces both.
    Finish();
    StartMission(scene, managers.empty() ? nullptr : managers.front());
    // The listeners keep this index so that a late event of an earlier mission is dropped: index 0
    // fits while one record exists, but once a second is added, End sees 0 + 1 != 2 and returns.
    const std::size_t mission = missions_.size() - 1;
    if (!managers.empty()) {
        // The level manager records the outcome; the drone's events reach it through the level.
        managers.front()->onLevelFinished.AddListener([this, mission] { End(mission, MissionResult::Won); });
        managers.front()->onLevelFailed.AddListener([this, mission] { End(mission, MissionResult::Lost); });
        return;
    }
    for (PlayerDrone* drone : drones) {  // every variant: only the flying one raises them
        drone->onAllEnemiesKilled.AddListener([this, mission] { End(mission, MissionResult::Won); });
        drone->onAllAlliesDead.AddListener([this, mission] { End(mission, MissionResult::Lost); });
    }
}

void MissionWatch::StartMission(platform::Scene& scene, const LevelManager* manager) {
    open_ = true;
    ended_ = false;
    missionSceneHandle_ = scene.handle();
    startTime_ = engine_.time().time;
    startBalances_ = ReadBalances();
    MissionRecord& record = missions_.emplace_back();
    if (manager && manager->levelsData.get()) {
        const auto* levels = manager->levelsData.get();
        const std::int32_t position = levels->CurrentLevelPosition();
        // Positions count from 0 and levels from 1, so position 2 is recorded as level 3.
        record.level = position + 1;
        if (const auto* level = levels->LevelAt(position)) record.levelName = level->LevelName();
    }
    boundWeapons_.clear();
    BindWeapons(scene);
}

// Runs again when a level's own scene joins the open mission, so ids already bound are skipped; a
// second listener on the same weapon would count each shot twice.
void MissionWatch::BindWeapons(platform::Scene& scene) {
    std::vector<PlayerDrone*> drones;
    FindInScene(scene, drones);
    for (PlayerDrone* drone : drones) {
        for (const auto& ref : drone->weapons) {
            auto* weapon = ref.get();
            if (!weapon) continue;
            const int id = weapon->GetInstanceID();
            if (std::find(boundWeapons_.begin(), boundWeapons_.end(), id) != boundWeapons_.end()) continue;
            boundWeapons_.push_back(id);
            weapon->onFired.AddListener([this] {
                if (open_ && !ended_) ++missions_.back().shots;
            });
        }
    }
}

void MissionWatch::End(std::size_t mission, MissionResult result) {
    if (!open_ || ended_ || mission + 1 != missions_.size()) return;
    ended_ = true;
    ++missionsEnded_;
    lastEndFrame_ = lastProgressFrame_ = engine_.time().frameCount;
    MissionRecord& record = missions_.back();
    record.result = result;
    SnapshotCounters(record);
}

// When no drone is found, the kills and losses keep the values they had, while the time is still
// written.
void MissionWatch::SnapshotCounters(MissionRecord& record) const {
    record.time = engine_.time().time - startTime_;
    // The flying drone: the active one (the variants not chosen are switched off).
    if (const auto* drone = engine_.FindObjectOfType<PlayerDrone>()) {
        record.kills = {drone->menKilled(), drone->vehiclesDestroyed(), drone->turretsDestroyed(),
                        drone->airVehcilesDestroyed()};
        record.alliesLost = drone->alliesDead();
    }
}

// The difference is signed: 100 coins at the start and 80 now give -20, so spending during the
// mission lowers the reward.
void MissionWatch::CloseReward() {
    const Balances now = ReadBalances();
    missions_.back().reward = {now.coins - startBalances_.coins, now.gems - startBalances_.gems,
                               now.cash - startBalances_.cash};
}

void MissionWatch::OnSceneUnloading(platform::Scene& scene) {
    // A level's own scene has another handle, so its unloading leaves the mission open.
    if (!open_ || scene.handle() != missionSceneHandle_) return;
    if (!ended_) SnapshotCounters(missions_.back());  // left before it ended
    CloseReward();
    open_ = false;
    lastProgressFrame_ = engine_.time().frameCount;
}

// Counters read at an outcome are kept; only a mission without one is read here. A second call
// finds open_ false and changes nothing.
void MissionWatch::Finish() {
    if (!open_) return;
    if (!ended_) SnapshotCounters(missions_.back());
    CloseReward();
    open_ = false;
}

}  // namespace app
