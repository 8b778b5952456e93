/*
 * Models playback as a position in seconds plus a playing and a paused flag, without touching any
 * samples. Play, Stop, Pause and seeking set this state, Advance moves it on, and the AudioSystem
 * reads it for its snapshots. Only a registered source is advanced by the system; Awake or a later
 * Play registers it, and OnDestroy takes it out again.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Archive.h"

namespace platform {

AudioSource::~AudioSource() {
    // OnDestroy may have run already; registered_ then makes this second call do nothing.
    OnDestroy();
}

void AudioSource::pitch(float value) {
    if (!std::isfinite(value)) value = 1.0f;
    pitch_ = std::clamp(value, kMinPitch, kMaxPitch);
}

void AudioSource::volume(float value) {
    if (!std::isfinite(value)) value = 0.0f;
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::time(float seconds) {
    const AudioClip* c = clip_.get();
    const double length = c ? c->length() : 0.0;
    // Without a clip the length is 0, so every seek lands on 0: assign the clip before setting the
    // time.
    time_ = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, length) : 0.0;
    ++playSerial_;
}

void AudioSource::Play() {
    // A source made before its engine had an AudioSystem joins it on its first play.
    if (!registered_) Join();
    const AudioClip* c = clip_.get();
    // A missing or empty clip also ends whatever was playing, but leaves the time and serial as
    // they were.
    if (!c || !c->loaded() || c->samples() == 0) {
        playing_ = false;
        return;
    }
    time_ = 0.0;
    playing_ = true;
    paused_ = false;
    ++playSerial_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Advance(double seconds, bool globalPause) {
    if (!playing_ || paused_ || (globalPause && !ignoreListenerPause_)) return;
    const AudioClip* c = clip_.get();
    const double length = c ? c->length() : 0.0;
    if (length <= 0.0) {
        Stop();
        return;
    }
    time_ += seconds * pitch_;
    if (time_ >= length) {
        if (loop_) {
            // Keeps the overshoot so the rhythm holds: a 2 s loop at 1.75 that moves by 0.5
            // reaches 2.25 and continues at 0.25.
            time_ = std::fmod(time_, length);
        } else {
            Stop();
        }
    }
}

void AudioSource::Join() {
    if (AudioSystem* s = AudioSystem::Current()) {
        s->Register(*this);
        registered_ = true;
    }
}

void AudioSource::Awake() {
    Join();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (!registered_) return;
    if (AudioSystem* s = AudioSystem::Current()) s->Unregister(*this);
    registered_ = false;
}

void AudioSource::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("clip", clip_);
    ar.Field("playOnAwake", playOnAwake_);
    ar.Field("volume", volume_);
    ar.Field("pitch", pitch_);
    ar.Field("loop", loop_);
    ar.Field("mute", mute_);
    ar.Field("ignoreListenerPause", ignoreListenerPause_);
}

void AudioSource::OnAfterLoad() {
    // Serialize fills the fields directly, past the setters, so the limits are applied here: an
    // authored pitch of 0 becomes 0.01.
    pitch(pitch_);
    volume(volume_);
}

}  // namespace platform
