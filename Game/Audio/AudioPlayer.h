#pragma once
// AudioPlayer: plays a clip on an audio source with an authored pitch and volume.
//
// Each play restarts the source from the start of the clip, cutting off whatever it was playing. A
// pitch or volume in random mode is drawn once per instance, so every play of one player uses the
// same drawn value.
//
// Choices: pitch and volume default to the constant 1 (a player nobody tuned plays the clip as it
// is). `PlayRandom` takes a list, which an authored listener cannot pass, so only `Play()` and
// `Play(clip)` are bindable; an empty list plays nothing.
#include <vector>

#include "Game/Audio/AudioSourceDependency.h"
#include "Game/MultiOptionValues.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::Audio {

class AudioPlayer : public platform::Behaviour {
public:
    platform::Ref<platform::AudioSource> audioSource() { return _audioSource.Resolve(this); }

    void Play();
    void Play(platform::AudioClip* newClip);
    void PlayRandom(const std::vector<platform::Ref<platform::AudioClip>>& clips);

    void OnEnable() override;
    void Serialize(platform::Archive& archive) override;

    bool playOnAwake = true;
    MultiOptionFloat pitch{1.0f};
    MultiOptionFloat volume{1.0f};
    platform::Ref<platform::AudioClip> clip;
    AudioSourceDependency _audioSource;
};

}  // namespace Game::Audio
