/*
 * Turns the bytes of a PCM WAV file into interleaved floats by walking its chunks in order. The
 * format chunk is checked and its values remembered; the first data chunk after it is converted
 * and ends the parse. Sizes are compared with the bytes left before a chunk body is read, and
 * refusals go through one helper that also empties the output.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

namespace platform {
namespace {

// Builds the value byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00
// 00 gives 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return p[0] == std::uint8_t(tag[0]) && p[1] == std::uint8_t(tag[1]) && p[2] == std::uint8_t(tag[2]) &&
           p[3] == std::uint8_t(tag[3]);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

bool Fail(WavData& out, std::string& error, std::string message) {
    out = WavData{};
    error = std::move(message);
    return false;
}

}  // namespace

bool ParseWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error) {
    out = WavData{};
    const std::size_t size = bytes.size();
    const std::uint8_t* d = bytes.data();
    if (size < 12 || !Tag(d, "RIFF") || !Tag(d + 8, "WAVE"))
        return Fail(out, error, "not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::size_t pos = 12;
    // A chunk header takes 8 bytes; a shorter tail ends the walk. The condition also keeps the
    // subtraction for `available` from wrapping.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = d + pos;
        const std::uint32_t chunkSize = ReadU32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            // Both the claimed size and the bytes really present must cover the 16 bytes read
            // below.
            if (chunkSize < 16 || available < 16)
                return Fail(out, error, "truncated WAV file (short \"fmt \" chunk)");
            format = ReadU16(d + body);
            channels = ReadU16(d + body + 2);
            rate = ReadU32(d + body + 4);
            blockAlign = ReadU16(d + body + 12);
            bits = ReadU16(d + body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the real format code.
                if (chunkSize < 40 || available < 40)
                    return Fail(out, error, "truncated WAV file (short extensible \"fmt \" chunk)");
                // The GUID follows the 16 basic bytes, a 2-byte extension size, 2 bytes of valid
                // bits and a 4-byte channel mask, hence offset 24.
                format = ReadU16(d + body + 24);
            }
            if (format != kFormatPcm)
                return Fail(out, error, fmt::format("unsupported WAV format {} (only PCM is read)", format));
            if (channels != 1 && channels != 2)
                return Fail(out, error,
                            fmt::format("unsupported WAV channel count {} (mono or stereo)", channels));
            if (bits != 8 && bits != 16)
                return Fail(out, error, fmt::format("unsupported WAV sample size {} bits (8 or 16)", bits));
            if (rate == 0 || rate > 384000)
                return Fail(out, error, fmt::format("bad WAV sample rate {}", rate));
            // Stereo at 16 bits needs 2 * 2 = 4. After this check blockAlign is 1, 2 or 4, so the
            // division by it for the frame count cannot be by zero.
            if (blockAlign != channels * (bits / 8))
                return Fail(out, error,
                            fmt::format("bad WAV block size {} for {} channels of {} bits", blockAlign,
                                        channels, bits));
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return Fail(out, error, "WAV \"data\" chunk before its \"fmt \" chunk");
            if (chunkSize > available)
                return Fail(out, error,
                            fmt::format("truncated WAV file (data chunk claims {} bytes, {} present)",
                                        chunkSize, available));
            // Counts whole frames only: 10 bytes in blocks of 4 give 2 frames, and the last 2
            // bytes are dropped.
            const std::size_t frames = chunkSize / blockAlign;
            out.channels = channels;
            out.sampleRate = int(rate);
            out.bitsPerSample = bits;
            out.samples.resize(frames * channels);
            const std::uint8_t* s = d + body;
            // 8-bit samples are unsigned around 128, so 0 becomes -1, 128 becomes 0 and 255 about
            // 0.992.
            if (bits == 8) {
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = (float(s[i]) - 128.0f) / 128.0f;
            } else {
                // The cast to a signed type restores the sign: 0x8000 becomes -1 and 0x7FFF just
                // under 1.
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = float(std::int16_t(ReadU16(s + 2 * i))) / 32768.0f;
            }
            return true;
        }
        // Other chunks (LIST, fact, cue ...) are skipped; chunks are padded to an even size.
        const std::uint64_t next = std::uint64_t(body) + chunkSize + (chunkSize & 1u);
        // The 64-bit sum cannot wrap even for a chunk size near 4 GiB. A 5-byte body at 20 puts
        // the next chunk at 26.
        if (next > size) break;
        pos = std::size_t(next);
    }
    // Reached when the chunks run out before any data chunk; haveFormat tells which one to name as
    // absent.
    return Fail(
        out, error,
        haveFormat ? "truncated WAV file (no \"data\" chunk)" : "truncated WAV file (no \"fmt \" chunk)");
}

}  // namespace platform
