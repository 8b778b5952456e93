#pragma once
// IgnoreAudioListenerPause: when created, the audio source on its scene object is set to ignore the
// global audio pause, so it keeps playing while every other source is paused. The scene object needs
// an audio source; when it has none, one is added.
#include "platform/core/Behaviour.h"

namespace Game::Audio {

class IgnoreAudioListenerPause : public platform::Behaviour {
public:
    void Awake() override;
};

}  // namespace Game::Audio
