#pragma once
// Our own RIFF/WAVE reader: uncompressed PCM, 8-bit (unsigned) or 16-bit (signed little-endian), mono
// or stereo, any positive sample rate. WAVE_FORMAT_EXTENSIBLE is accepted when its sub-format is PCM.
// Samples come out as interleaved floats in [-1, 1].
//
// Anything else (not RIFF/WAVE, a compressed format, other bit depths, more than two channels, a chunk
// that runs past the end of the data, a missing "fmt " or "data" chunk) is refused with a message that
// says what is wrong; the parser never reads outside the given bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;  // interleaved, frames * channels values

    std::int64_t frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
};

// Fills `out` and returns true, or returns false with `error` set (and `out` left empty).
bool ParseWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

}  // namespace platform
