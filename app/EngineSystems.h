#pragma once
// The engine services every run of the game plugs into the player loop, in the order their frame
// hooks must run: physics and navigation, input and the UI event system (which installs input
// first), animation then virtual cameras (cameras follow constrained objects), audio, video, the
// simulated ad SDK (seeded with the run's seed), and rendering last so it draws what the UI laid out
// this frame.
#include <cstdint>

namespace platform {
class Engine;
}

namespace app {

void InstallEngineSystems(platform::Engine& engine, std::uint64_t seed);

}  // namespace app
