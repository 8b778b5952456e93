#pragma once
// AutoButtonSFXMapper: gives every button of the loaded scenes a click sound, once, before its first
// frame.
//
// The buttons are those loaded at that moment, active or not, on scene objects of loaded scenes
// (templates and objects hidden from tools are left out); a button whose own scene object carries an
// IgnoreAutoButtonSFX is skipped. Buttons created or loaded later get no sound. Every click picks a
// clip, a pitch and a volume anew and restarts the source with them.
//
// Choices: the pitch and volume ranges default to (1, 1). The scene object needs an audio source;
// when it has none, one is added when the mapper wakes. A mapped button's listener holds the mapper
// by reference, so a click after the mapper is gone does nothing.
#include <vector>

#include "Game/Audio/AudioSourceDependency.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Game::Audio {

class AutoButtonSFXMapper : public platform::Behaviour {
public:
    platform::Ref<platform::AudioSource> audioSource() { return _audioSource.Resolve(this); }

    void Play();

    void Awake() override;
    void Start() override;
    void Serialize(platform::Archive& archive) override;

    platform::Vector2 pitch{1.0f, 1.0f};
    platform::Vector2 volume{1.0f, 1.0f};
    std::vector<platform::Ref<platform::AudioClip>> clips;
    AudioSourceDependency _audioSource;
};

}  // namespace Game::Audio
