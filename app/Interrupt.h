#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run cleanly: the handler only records the signal, and the player
// loop checks it between frames, so the run still closes its scene and prints its report. The handler
// is one-shot: a second Ctrl-C ends the process at once, for a frame that never finishes. A signal
// that was ignored when the program started (nohup, a background job of a script) stays ignored.
namespace app {

void InstallInterruptHandlers();
// The signal that asked the run to end, or 0.
int interruptSignal();

}  // namespace app
