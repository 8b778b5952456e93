#pragma once
// Process-wide state that class-level statics keep (singleton instances, global flags). Each owner
// registers a reset once; every new Engine runs all resets, so each engine (and each test) starts clean.
#include <functional>

namespace platform {

class ProcessState {
public:
    // Registers a reset under a key (usually the address of the static it clears); registering the
    // same key again does nothing.
    static void RegisterReset(const void* key, std::function<void()> reset);
    static void ResetAll();
};

}  // namespace platform
