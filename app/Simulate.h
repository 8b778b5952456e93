#pragma once
// dronestrike simulate: the balancing simulator. Plays each chosen level `runs` times with the
// autopilot on the seeds seed, seed + 1, ... and prints one row per level: runs, wins, win rate, mean
// and worst mission time, mean kills by kind, mean allies lost and the mean reward earned.
//
// Each run is a fresh engine in a worker process of its own (fork: the engine is process-wide), at
// most `jobs` at a time. A run starts the gameplay scene of the level list directly, on an empty
// in-memory saved game whose current level is the one played and unlocked, and ends a little after
// the mission ends (or after 10 minutes of mission time: unfinished). The parent never makes an
// engine: even the level list is read by a worker. A worker that dies is counted and named; the
// command then exits 1, as it does when a run logged errors. Ctrl-C stops starting runs and prints
// the rows of the runs that finished.
#include <cstdint>
#include <string>

namespace app {

struct SimulateOptions {
    std::string level = "all";  // a level number from 1, or "all"
    std::uint64_t runs = 8;
    std::uint64_t seed = 1;
    std::uint64_t jobs = 0;  // 0: one per core
    std::string contentDir;
};

// Returns dronestrike's exit code; a level past the list, zero runs or zero jobs is a usage error.
int RunSimulate(const SimulateOptions& options);

}  // namespace app
