#pragma once
// MissionWorld: the mission as dronestrike plays it, headless — the game's engine systems, an in-memory
// saved game, the project settings and the real content — loaded from the mission scene (build index
// 3, level 1 by default) and, on request, filled up with extra units made from the content's unit
// templates.
//
// What a benchmark frame holds: the drone (its gun held firing, the view turning slowly), the drone
// camera, the HUD with an indicator per unit, animators and constraints, the squad walking its path on
// the navigation mesh, every unit searching and shooting, pooled shells and blasts. Units get hit
// points enough never to die (a negative Damage heals), so every measured frame is a frame of the
// same battle; the pools of shells, blasts and indicators are scaled with the unit count so that
// 200 units fire as often as 13 do.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/navigation/NavMeshBake.h"

namespace platform {
class PrefsStore;
class SceneManager;
class NavigationSystem;
}  // namespace platform

namespace bench::mission {

inline constexpr int kMissionScene = 3;
inline constexpr double kFrame = 1.0 / 60.0;  // dronestrike's headless step

std::filesystem::path ContentRoot();

class MissionWorld {
public:
    explicit MissionWorld(const platform::NavMeshBakeOptions& bakes = {});
    ~MissionWorld();

    // Makes the pools hold enough objects for `units` units; call before Load.
    void ScalePoolsFor(int units);
    // Loads the scene (parse, build, activate); false with `error()` set when it does not load.
    bool Load(int sceneIndex = kMissionScene);
    // Steps until the objective dialogue is closed and the mission runs; false when it never does.
    bool StartMission(int maxFrames = 3000);
    // Adds units made from the unit templates until the scene holds `total` fighting units: allies
    // behind the squad (following its path), enemies spread over the enemies' ground. Returns the
    // count reached.
    int FillUp(int total);
    // Every unit's (and the drone's) hit points raised out of reach; then held firing.
    void MakeImmortalAndFire();
    // The benches' battle: pools scaled, the mission loaded and started, filled up to `units` units,
    // everyone immortal and firing. Returns the units reached, or -1 with `error()` set.
    int StartBattle(int units);
    void Step();

    int unitCount() const;
    // Indicators on the HUD, and navigation agents under way (faster than 0.1 units/s).
    int indicatorCount() const;
    int movingAgentCount() const;
    // Shots fired and hits taken since MakeImmortalAndFire.
    std::int64_t shots() const { return shots_; }
    std::int64_t hits() const { return hits_; }
    platform::Engine& engine() { return *engine_; }
    platform::NavigationSystem& navigation() { return *navigation_; }
    const std::string& error() const { return error_; }

private:
    platform::ManualClock clock_;
    std::unique_ptr<platform::PrefsStore> prefs_;
    std::unique_ptr<platform::Engine> engine_;
    platform::ScriptedInputSource input_;
    platform::SceneManager* scenes_ = nullptr;
    platform::NavigationSystem* navigation_ = nullptr;
    std::string error_;
    std::int64_t shots_ = 0;
    std::int64_t hits_ = 0;
};

}  // namespace bench::mission
