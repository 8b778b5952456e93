#pragma once
// AudioListener: the ears of the scene (a component, usually on the main camera) and the global
// audio controls. `pause` freezes every source that does not ignore the listener's pause; `volume`
// scales the whole mix. Both are kept by the current engine's AudioSystem, so each engine (and each
// test) starts unpaused at full volume; without an AudioSystem they read false / 1 and setting them
// does nothing.
#include "platform/core/Behaviour.h"

namespace platform {

class AudioListener : public Behaviour {
public:
    static bool pause();
    static void pause(bool value);
    static float volume();
    // Clamped to [0, 1].
    static void volume(float value);
};

}  // namespace platform
