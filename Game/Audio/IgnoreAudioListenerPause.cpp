/*
 * Fetches or creates the audio source during Awake and sets its flag there once; no reference is
 * kept afterwards.
 */
#include "Game/Audio/IgnoreAudioListenerPause.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace Game::Audio {

void IgnoreAudioListenerPause::Awake() {
    platform::AudioSource* source = gameObject().GetComponent<platform::AudioSource>();
    if (!source) source = &gameObject().AddComponent<platform::AudioSource>();
    source->ignoreListenerPause(true);
}

}  // namespace Game::Audio
