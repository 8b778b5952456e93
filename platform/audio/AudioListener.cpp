/*
 * Looks up the current AudioSystem afresh on every call and forwards to it, so no pointer is held
 * that a change of engine could leave stale.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

bool AudioListener::pause() {
    AudioSystem* s = AudioSystem::Current();
    return s && s->paused();
}

void AudioListener::pause(bool value) {
    if (AudioSystem* s = AudioSystem::Current()) s->paused(value);
}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->volume() : 1.0f;
}

void AudioListener::volume(float value) {
    if (AudioSystem* s = AudioSystem::Current()) s->volume(value);
}

}  // namespace platform
