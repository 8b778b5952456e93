// dronestrike: the game's executable. The command line is described in CommandLine.h, a play run in
// GameRun.h and the simulator in Simulate.h; they live in the dronestrike_app library so tests can
// run them in-process.
#include "CommandLine.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv);
}
