#pragma once
// The mixer: sums playing voices into an interleaved float buffer. A pure function of its arguments
// (no globals, no allocation), so it runs on the audio thread and in headless tests alike.
//
// - Pitch by resampling: each output frame advances a voice by pitch * clipRate / outputRate source
//   frames, reading between source frames by linear interpolation.
// - Volume per voice times the master volume; the sum is clamped to [-1, 1].
// - Mono clips go to every output channel; stereo clips to mono output are averaged; stereo to stereo
//   keeps left and right.
// - A looping voice wraps at its end; a voice that is not looping becomes inactive at its end.
// - With the global pause on, voices that do not ignore it stand still and are silent.
#include <cstdint>
#include <span>

namespace platform {

struct MixVoice {
    const float* samples = nullptr;  // interleaved
    std::int64_t frames = 0;
    int channels = 1;
    int frequency = 0;
    double position = 0.0;  // in source frames; advanced by Mix
    float pitch = 1.0f;     // > 0
    float volume = 1.0f;
    bool loop = false;
    bool active = false;  // cleared by Mix when a non-looping voice reaches its end
    bool ignorePause = false;
};

struct MixParams {
    int channels = 2;       // output channels (1 or 2)
    int frequency = 48000;  // output frames per second
    float masterVolume = 1.0f;
    bool paused = false;  // the global pause
};

// Overwrites `out` (frames * params.channels values) with the mix of the active voices.
void Mix(std::span<MixVoice> voices, std::span<float> out, const MixParams& params);

}  // namespace platform
