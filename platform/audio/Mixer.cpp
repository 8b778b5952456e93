/*
 * Adds each voice in turn over the whole buffer, which starts as silence, and clamps once after
 * the last voice. Position and active flag are updated in place, so calling again with the same
 * voices continues where the previous block ended. Voices skipped for the pause or for unusable
 * settings keep their state.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One channel of a source frame, reading index `frame` (already in range).
inline float Sample(const MixVoice& v, std::int64_t frame, int channel) {
    // A mono clip has only channel 0, so asking for channel 1 gives min(1, 0) = 0 and both outputs
    // get the same value.
    return v.samples[frame * v.channels + std::min(channel, v.channels - 1)];
}

}  // namespace

void Mix(std::span<MixVoice> voices, std::span<float> out, const MixParams& params) {
    std::fill(out.begin(), out.end(), 0.0f);
    const int outChannels = std::clamp(params.channels, 1, 2);
    if (params.frequency <= 0) return;
    const std::size_t outFrames = out.size() / std::size_t(outChannels);

    for (MixVoice& v : voices) {
        if (!v.active || !v.samples || v.frames <= 0 || v.frequency <= 0 || v.channels < 1) continue;
        if (params.paused && !v.ignorePause) continue;
        const float gain = v.volume * params.masterVolume;
        // Source frames per output frame: a 24000 clip at pitch 1.5 into 48000 gives 0.75, so
        // reads fall at 0, 0.75, 1.5.
        const double step = double(std::max(v.pitch, 0.0f)) * v.frequency / params.frequency;
        if (step <= 0.0) continue;
        const double length = double(v.frames);
        double pos = v.position;
        if (pos < 0.0 || pos >= length) {
            if (!v.loop) {
                v.active = false;
                continue;
            }
            // A negative position restarts at 0; one past the end wraps, so 230 in a 100-frame
            // loop becomes 30.
            pos = std::fmod(std::max(pos, 0.0), length);
        }
        for (std::size_t f = 0; f < outFrames; ++f) {
            const std::int64_t i0 = std::int64_t(pos);
            const float t = float(pos - double(i0));
            std::int64_t i1 = i0 + 1;
            // The last frame has no successor: a loop blends into frame 0, while a one-shot voice
            // holds its last value.
            if (i1 >= v.frames) i1 = v.loop ? 0 : i0;
            float* o = out.data() + f * outChannels;
            if (outChannels == 2) {
                for (int c = 0; c < 2; ++c) {
                    const float a = Sample(v, i0, c), b = Sample(v, i1, c);
                    o[c] += (a + (b - a) * t) * gain;
                }
            } else {
                float s = 0.0f;
                for (int c = 0; c < v.channels; ++c) {
                    const float a = Sample(v, i0, c), b = Sample(v, i1, c);
                    s += a + (b - a) * t;
                }
                o[0] += s / float(v.channels) * gain;
            }
            pos += step;
            if (pos >= length) {
                if (v.loop) {
                    pos = std::fmod(pos, length);
                } else {
                    v.active = false;
                    break;
                }
            }
        }
        // Also reached after the break, so an ended voice is left at or past its length.
        v.position = pos;
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace platform
