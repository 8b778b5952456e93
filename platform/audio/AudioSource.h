#pragma once
// AudioSource: plays one clip at a time with its own pitch, volume and loop flag.
//
// Playback is a model that advances on the engine's clock in every build (see AudioSystem): `time()`
// moves on by the real (unscaled) frame time times the pitch, so `isPlaying()` turns false when the
// clip would have ended, with or without a sound device. The time scale does not slow sounds down.
//
// Choices:
// - `pitch` is clamped to [kMinPitch, kMaxPitch] when set: a pitch of 0 or below (or not a number)
//   would freeze or reverse the clip, which this mixer does not do, so it plays at the slowest rate.
//   `volume` is clamped to [0, 1].
// - `Play()` without a loaded clip does nothing (isPlaying stays false). Play restarts from 0.
// - `Pause()` keeps the position, `UnPause()` resumes; a paused source is not playing.
// - The global pause (AudioListener::pause) freezes every source that does not `ignoreListenerPause`;
//   such a source still reports `isPlaying()` (it resumes where it was), like a paused device.
// - `playOnAwake` plays when the component is enabled; disabling the component stops it.
// - `mute` silences the source without stopping its time.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioSource : public Behaviour {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource() = default;
    ~AudioSource() override;

    Ref<AudioClip> clip() const { return clip_; }
    void clip(Ref<AudioClip> value) { clip_ = value; }
    float pitch() const { return pitch_; }
    void pitch(float value);
    float volume() const { return volume_; }
    void volume(float value);
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    bool mute() const { return mute_; }
    void mute(bool value) { mute_ = value; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void ignoreListenerPause(bool value) { ignoreListenerPause_ = value; }

    // Playback position in seconds of the clip; setting it clamps to [0, length].
    float time() const { return float(time_); }
    void time(float seconds);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    // Bumped by Play and by setting the time, so a backend knows to jump rather than continue.
    std::uint32_t playSerial() const { return playSerial_; }

    // Moves the model on by `seconds` of real time (called by the AudioSystem once per frame).
    void Advance(double seconds, bool globalPause);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    void Join();

    Ref<AudioClip> clip_;
    bool playOnAwake_ = true;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;

    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
    std::uint32_t playSerial_ = 0;
};

}  // namespace platform
