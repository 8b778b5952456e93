/*
 * Advances the registered sources at frame start and copies the playing or paused ones into a
 * snapshot at frame end, so a backend can work from copies instead of live components. Sources are
 * held as raw pointers, so each must unregister before it dies. Registration order decides which
 * sources get a voice when there are too many.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

AudioSystem::AudioSystem() {
    sources_.reserve(64);
}

AudioSystem::~AudioSystem() {
    // The device's thread reads our snapshots: close it first.
    output_.reset();
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::volume(float value) {
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::OnFrameStart() {
    const double dt = Engine::Get().time().unscaledDeltaTime;
    for (AudioSource* s : sources_) s->Advance(dt, paused_);
}

void AudioSystem::OnEndFrame() {
    AudioSnapshot& snap = snapshots_.back();
    int n = 0;
    for (AudioSource* s : sources_) {
        if (n == AudioSnapshot::kMaxVoices) break;
        if (!s->isPlaying() && !s->isPaused()) continue;
        const AudioClip* clip = s->clip().get();
        if (!clip || !clip->loaded()) continue;
        // The back buffer still holds an older frame's voice in this slot, so every field has to
        // be written; a new field needs a line here too.
        VoiceSnapshot& v = snap.voices[std::size_t(n++)];
        v.sourceId = std::uint64_t(s->GetInstanceID());
        v.playSerial = s->playSerial();
        // Comparing first avoids touching the shared reference count while the clip stays the
        // same.
        if (v.clip != clip->data()) v.clip = clip->data();
        // Seconds become clip frames: 0.5 s at 44100 gives 22050.
        v.position = double(s->time()) * clip->frequency();
        v.pitch = s->pitch();
        v.volume = s->mute() ? 0.0f : s->volume();
        v.loop = s->loop();
        v.paused = s->isPaused();
        v.ignorePause = s->ignoreListenerPause();
    }
    // Let go of clips no longer played, here on the main thread.
    for (int i = n; i < snap.voiceCount; ++i) snap.voices[std::size_t(i)].clip.reset();
    snap.voiceCount = n;
    snap.paused = paused_;
    snap.volume = volume_;
    snap.frame = Engine::Get().time().frameCount;
    // Must come last: publishing gives this buffer away, and snap may not be written afterwards.
    snapshots_.Publish();
}

void AudioSystem::output(std::unique_ptr<AudioOutput> device) {
    output_.reset();
    output_ = std::move(device);
}

}  // namespace platform
