#pragma once
// The dronestrike command line:
//   dronestrike [--frames N] [--seed S] [--content DIR] [--scene I] [--prefs PATH] [--log-level L]
//               [--headless | --window] [--screenshot FILE]
//               [--autopilot | --idle | --replay FILE] [--record FILE] [--missions N]
//                                          plays the game (see GameRun.h): from boot by default, in a
//                                          window when a display is present, else headless with the
//                                          autopilot at the controls
//   dronestrike simulate [--level N|all] [--runs K] [--seed S] [--jobs J] [--content DIR]
//                                          the balancing simulator (see Simulate.h)
//   dronestrike validate [DIR]             reports every content error
//   dronestrike schema                     writes the content JSON Schema
// Exit codes: 0 ok, 1 content or game error, 2 usage error (see Arguments.h).
namespace app {

int Main(int argc, char** argv);

}  // namespace app
