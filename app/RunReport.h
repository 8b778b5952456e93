#pragma once
// What a run of the game leaves behind: the scenes it went through, the missions it played, the saved
// game at its end and the digest over the final state. Filled by RunGame, printed by PrintRunReport,
// sent back from the simulator's workers.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

// The three balances of the saved game (the store keys "Coins", "Gems", "Cash").
struct Balances {
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    std::int64_t cash = 0;
};

// Kills by kind: the PlayerDrone's counters.
struct Kills {
    double men = 0;
    double vehicles = 0;  // ground vehicles
    double turrets = 0;
    double air = 0;
};

enum class MissionResult { Unfinished, Won, Lost };
const char* ToString(MissionResult result);

struct MissionRecord {
    int level = 0;  // 1-based; 0 when the scene has no level list
    std::string levelName;
    MissionResult result = MissionResult::Unfinished;
    double time = 0;  // seconds of game (scaled) time from the scene's load to the mission's end
    Kills kills;
    double alliesLost = 0;
    std::int64_t shots = 0;  // shots of the player drone's weapons
    Balances reward;         // balance changes from the mission's start until its scene went
};

struct LevelProgress {
    std::string name;
    bool unlocked = false;
    bool completed = false;
    std::int32_t score = 0;
    std::int32_t highScore = 0;
};

struct RunReport {
    int exitCode = 0;
    std::string sceneName;  // the scene the run started with
    int sceneIndex = 0;
    std::uint64_t frames = 0;
    double gameTime = 0;
    std::string input;       // what played: "autopilot", "replay FILE", "idle", "window"
    std::string stopReason;  // why the run ended, when the game itself ended it
    bool demo = false;       // played the demo game from boot
    bool inWindow = false;
    bool closedByPlayer = false;
    int interruptSignal = 0;
    std::string screenshot;  // the file and what became of it, when one was asked for
    std::vector<std::string> scenesVisited;
    std::vector<MissionRecord> missions;
    Balances balances;
    std::vector<LevelProgress> levels;
    std::int32_t currentLevelIndex = 0;
    int unitsWithHealth = -1;  // -1: not counted
    int unitsAlive = 0;
    std::uint64_t digest = 0;
    std::string navigationBake;  // the directory the mission's navigation mesh was baked into, if asked
    int warnings = 0;
    int errors = 0;
};

// The closing report of a play run (the first line names the scene, frames and game time).
void PrintRunReport(const RunReport& report, std::FILE* out);

}  // namespace app
