#pragma once
// AudioSourceDependency: the audio source a sound component plays through, found on the owner's own
// scene object by default. One of the game's component dependencies (namespace Game), kept beside
// the sound components that use it.
#include "Game/ComponentDependecy.h"
#include "platform/audio/AudioSource.h"

namespace Game {

class AudioSourceDependency : public ComponentDependecy<platform::AudioSource> {
public:
    explicit AudioSourceDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

}  // namespace Game
