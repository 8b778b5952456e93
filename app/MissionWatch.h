#pragma once
// MissionWatch: follows a run from the outside, the way a spectator would, and keeps the log of it.
// Plugged into the player loop as an engine system, it notes every scene that loads, and treats a
// scene holding a LevelManager or a PlayerDrone as a mission:
// - the mission starts when its scene loads (level = the level list's current level, balances noted);
// - it ends at the first of the LevelManager's onLevelFinished (won) / onLevelFailed (lost), or, in a
//   scene without a level manager, the drone's onAllEnemiesKilled / onAllAlliesDead. Later raises of
//   those events (every further death raises them again) change nothing;
// - shots are counted through the onFired events of the drones' weapons (every drone variant of the
//   scene, active or not: only the flying one fires);
// - kills by kind and allies lost are the flying drone's counters, read when the mission ends (or
//   when its scene goes / the run ends first, for a mission left unfinished);
// - its reward is the change of the balances from its start until its scene unloads (or the run
//   ends), so the end screen's grant and a doubled reward are both counted.
// It only subscribes to events and reads state; it never changes the game.
#include <cstdint>
#include <string>
#include <vector>

#include "RunReport.h"
#include "platform/core/Engine.h"

namespace Game::LevelManagement {
class LevelManager;
}

namespace app {

// The balances in the current preference store.
Balances ReadBalances();

class MissionWatch final : public platform::EngineSystem {
public:
    explicit MissionWatch(platform::Engine& engine) : engine_(engine) {}

    void OnSceneLoaded(platform::Scene& scene) override;
    void OnSceneUnloading(platform::Scene& scene) override;

    const std::vector<std::string>& scenesVisited() const { return scenesVisited_; }
    const std::vector<MissionRecord>& missions() const { return missions_; }
    bool missionOpen() const { return open_; }
    bool missionEnded() const { return open_ && ended_; }
    int missionsEnded() const { return missionsEnded_; }
    // Frame count of the last scene load or mission end (what "progress" means to a stall guard).
    std::int64_t lastProgressFrame() const { return lastProgressFrame_; }
    std::int64_t lastEndFrame() const { return lastEndFrame_; }

    // Closes the open mission at the end of the run (its counters and reward as they stand).
    void Finish();

private:
    void StartMission(platform::Scene& scene, const Game::LevelManagement::LevelManager* manager);
    void BindWeapons(platform::Scene& scene);
    void End(std::size_t mission, MissionResult result);
    void SnapshotCounters(MissionRecord& record) const;
    void CloseReward();

    platform::Engine& engine_;
    std::vector<std::string> scenesVisited_;
    std::vector<MissionRecord> missions_;
    std::vector<int> boundWeapons_;  // instance ids (never reused)
    bool open_ = false;
    bool ended_ = false;
    int missionSceneHandle_ = 0;
    double startTime_ = 0;
    Balances startBalances_;
    int missionsEnded_ = 0;
    std::int64_t lastProgressFrame_ = 0;
    std::int64_t lastEndFrame_ = -1;
};

}  // namespace app
