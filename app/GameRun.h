#pragma once
// RunGame: one play run of dronestrike, in this process (the executable, the simulator's workers and
// the tests all come through here).
//
// What plays:
// - a window with the player at the controls when a display exists (unless told otherwise): the
//   real clock, until the window closes or --frames have run;
// - otherwise the autopilot, a replay (--replay FILE) or nothing at all (--idle), on a fixed step of
//   1/60 s, also in a window. --record FILE writes whatever plays to FILE.
// Headless, everything that feeds the game is a function of the content, the seed and the input: the
// fixed-step clock (the engine's real time is that clock too, so loading screens and ad delays take
// the same frames on every machine), the wall clock (a fixed start date moving with that real time),
// the simulated ad network (seeded with the seed) and scene loads (the main thread waits for the
// background parser at every frame start, so a load is ready in the same frame every time).
//
// When it ends, in a run that the player does not steer (--frames, when given, may end it first):
// - the demo game (scene 0 of content with a level list): when every level is completed, after a
//   budget of missions, or when nothing moves on (no scene load or mission end) for 5 minutes (10
//   inside a mission); the first two a little after the last mission ended, so its end screen has
//   granted its reward;
// - a scene holding a mission: a little after the mission ends, or after 10 minutes of mission time;
// - any other scene: after 10 frames.
// A replay also ends with its recording: a recording holds every frame it was made of.
//
// Record and replay carry the saved game with them: --record FILE also copies the saved game as it
// was at the start to FILE.prefs.db (an in-memory store leaves none), and --replay FILE plays on a
// private copy of that file (an empty store without one) unless --prefs names a store, so a replay
// starts from the saved game its recording started from and never changes the player's. A player
// recorded in a window plays on the fixed step too; the replay matches while the window kept the
// headless screen size (1280 x 720), since pointer positions and the camera's aspect depend on it.
#include <cstdint>
#include <string>

#include "RunReport.h"

namespace app {

struct PlayOptions {
    enum class Display { Auto, Headless, Window };
    enum class Input { Default, Autopilot, Idle };

    std::uint64_t frames = 0;
    bool framesGiven = false;
    std::uint64_t seed = 1;
    std::string contentDir;
    int sceneIndex = 0;
    std::string prefsPath;  // empty: the default saved game
    Display display = Display::Auto;
    std::string screenshot;
    Input input = Input::Default;
    std::string recordFile;
    std::string replayFile;
    int missions = 8;  // the demo's budget of missions

    // For the simulator and tests: play on an empty in-memory store ...
    bool inMemoryPrefs = false;
    // ... and, when > 0, start the gameplay scene of the level list directly on this level (1-based):
    // the current index is set to it and it is unlocked.
    int startLevel = 0;
    // No report on stdout (the caller prints or collects it).
    bool quiet = false;
    // End the run after the frame in which a mission scene loaded (benchmarks, baking).
    bool stopAtMissionStart = false;
    // With stopAtMissionStart: bake the mission's navigation mesh into this directory at the end.
    std::string bakeNavigationTo;
};

constexpr int kDefaultMissionBudget = 8;

// A run nobody watches (the simulator, bake, benchmarks): headless, on an empty in-memory store,
// without a report; with `level` > 0 it starts that level's mission directly.
PlayOptions UnattendedRun(const std::string& contentDir, int level = 0);

// Plays the run; the report's exitCode is dronestrike's exit code (see Arguments.h). Messages about
// refused options and content go to stderr.
RunReport RunGame(const PlayOptions& options);

}  // namespace app
