/*
 * Assembles a WAV file in one growing byte vector, with all numbers little-endian. Riff must come
 * first and Finish last, because Finish writes the total size into the bytes Riff reserved. The
 * chunks between them are appended in call order and never checked, which lets a test leave out,
 * misorder or misdescribe them.
 */
#pragma once
// Builds WAV files byte by byte for the audio tests, including broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

struct WavBuilder {
    std::vector<std::uint8_t> bytes;

    void U16(unsigned v) {
        bytes.push_back(std::uint8_t(v & 0xFF));
        bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Copies exactly four characters, so shorter names need padding, as in "fmt " with its space.
    void Tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    void Riff() {
        Tag("RIFF");
        U32(0);  // patched by Finish
        Tag("WAVE");
    }
    void Format(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits) {
        Tag("fmt ");
        U32(16);
        U16(format);
        U16(channels);
        U32(rate);
        // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
        U32(rate * channels * bits / 8);
        U16(channels * bits / 8);
        U16(bits);
    }
    void Chunk(const char* tag, const std::vector<std::uint8_t>& body) {
        Tag(tag);
        U32(std::uint32_t(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        // Chunks start on even offsets. The padding byte is not counted in the size: a three-byte
        // body states 3 but takes up 4.
        if (body.size() & 1) bytes.push_back(0);
    }
    void Data16(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> body;
        for (std::int16_t s : samples) {
            // Going through the unsigned type makes the shift well defined for negative samples:
            // -32768 becomes 0x8000, stored as 00 80.
            body.push_back(std::uint8_t(std::uint16_t(s) & 0xFF));
            body.push_back(std::uint8_t(std::uint16_t(s) >> 8));
        }
        Chunk("data", body);
    }
    std::vector<std::uint8_t> Finish() {
        // The RIFF size leaves out the tag and the size field itself, hence minus 8: a 76-byte
        // file states 68.
        const std::uint32_t size = std::uint32_t(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + i] = std::uint8_t(size >> (8 * i));
        return bytes;
    }

    // A 16-bit mono file of `frames` frames at `rate` holding a rising ramp.
    static std::vector<std::uint8_t> Mono16(int frames, std::uint32_t rate) {
        WavBuilder w;
        w.Riff();
        w.Format(1, 1, rate, 16);
        std::vector<std::int16_t> s;
        // The ramp fits 16 bits up to 3277 frames, whose last sample is 32760; longer ones would
        // wrap.
        for (int i = 0; i < frames; ++i) s.push_back(std::int16_t(i * 10));
        w.Data16(s);
        return w.Finish();
    }
};

}  // namespace audiotest
