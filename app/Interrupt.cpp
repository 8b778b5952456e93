#include "Interrupt.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t g_signal = 0;

void OnInterrupt(int signal) {
    g_signal = signal;
}
}  // namespace

void InstallInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        // A signal ignored by whoever started us (nohup, a background job) stays ignored.
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int interruptSignal() {
    return g_signal;
}

}  // namespace app
