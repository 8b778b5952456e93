/*
 * Plays one stored clip through the resolved audio source. The other play forms first store their
 * choice in `clip` and then call the plain Play, so that choice also serves later plays.
 */
#include "Game/Audio/AudioPlayer.h"

#include "Game/CollectionUtility.h"
#include "platform/core/Archive.h"

namespace Game::Audio {

void AudioPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void AudioPlayer::Play() {
    platform::Ref<platform::AudioSource> ref = audioSource();
    platform::AudioSource* source = ref.get();
    if (!source) return;  // no source: an authoring error, nothing to report
    if (source->isPlaying()) source->Stop();
    // These are set between Stop and Play, so the new playback starts with them.
    source->clip(clip);
    source->pitch(pitch.value());
    source->volume(volume.value());
    source->Play();
}

void AudioPlayer::Play(platform::AudioClip* newClip) {
    clip = newClip;
    Play();
}

void AudioPlayer::PlayRandom(const std::vector<platform::Ref<platform::AudioClip>>& clips) {
    // Returning here leaves both the stored clip and any sound already playing untouched.
    if (clips.empty()) return;
    clip = CollectionUtility::GetRandom(clips);
    Play();
}

void AudioPlayer::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("pitch", pitch);
    archive.Field("volume", volume);
    archive.Field("clip", clip);
    archive.Field("_audioSource", _audioSource);
}

}  // namespace Game::Audio
