#pragma once
// Registers every type of the build (the game's and the ad layer's, or the engine's alone) in the
// global type registry, once per process.
namespace app {

void RegisterAllTypes();

}  // namespace app
