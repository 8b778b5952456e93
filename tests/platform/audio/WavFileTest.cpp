// The WAV reader: the PCM layouts it reads, and every kind of broken file refused with a reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WavBuilder.h"
#include "platform/audio/WavFile.h"

namespace audiotest {
namespace {

using platform::ParseWav;
using platform::WavData;
using ::testing::HasSubstr;

TEST(WavFileTest, ReadsEightAndSixteenBitMonoAndStereoAtAnyRate) {
    {
        WavBuilder w;
        w.Riff();
        w.Format(1, 1, 11025, 8);
        w.Chunk("LIST", {'a', 'b', 'c'});  // an odd-sized chunk before the data is skipped with its pad byte
        // Eight-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0, and 255
        // becomes 127/128, about 0.992, hence the tolerance.
        w.Chunk("data", {0, 128, 255});
        WavData d;
        std::string error;
        ASSERT_TRUE(ParseWav(w.Finish(), d, error)) << error;
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.sampleRate, 11025);
        EXPECT_EQ(d.frames(), 3);
        EXPECT_FLOAT_EQ(d.samples[0], -1.0f);
        EXPECT_FLOAT_EQ(d.samples[1], 0.0f);
        EXPECT_NEAR(d.samples[2], 1.0f, 0.01f);
    }
    {
        WavBuilder w;
        w.Riff();
        w.Format(1, 2, 44100, 16);
        // Left and right alternate, so four values are two frames. Dividing by 32768 gives exactly
        // -1 and 0.5, while 32767 falls just short of 1.
        w.Data16({-32768, 16384, 0, 32767});
        WavData d;
        std::string error;
        ASSERT_TRUE(ParseWav(w.Finish(), d, error)) << error;
        EXPECT_EQ(d.channels, 2);
        EXPECT_EQ(d.frames(), 2);
        EXPECT_FLOAT_EQ(d.samples[0], -1.0f);
        EXPECT_FLOAT_EQ(d.samples[1], 0.5f);
        EXPECT_NEAR(d.samples[3], 1.0f, 1e-4f);
    }
}

TEST(WavFileTest, RefusesFilesItCannotReadWithAReason) {
    // Builds a complete file in which only the format description is unusual. The 12 data bytes
    // are a whole number of frames in all three layouts used below (4, 3 and 6 bytes), so the
    // stated format is the only ground for refusal.
    auto build = [](unsigned format, unsigned channels, unsigned bits) {
        WavBuilder w;
        w.Riff();
        w.Format(format, channels, 22050, bits);
        w.Data16({1, 2, 3, 4, 5, 6});
        return w.Finish();
    };
    std::vector<std::uint8_t> dataFirst;
    {
        WavBuilder w;
        w.Riff();
        w.Data16({1});
        dataFirst = w.Finish();
    }
    std::vector<std::uint8_t> truncated = WavBuilder::Mono16(100, 22050);
    // The data chunk still announces 200 bytes, but only 193 are left.
    truncated.resize(truncated.size() - 7);
    // The "text" case takes just the first four characters, so it is a bare RIFF tag with nothing
    // behind it.
    const std::string text = "RIFF....WAVEnot really";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", std::vector<std::uint8_t>(text.begin(), text.begin() + 4), "not a WAV file"},
        {"float samples", build(3, 1, 32), "unsupported WAV format 3"},
        {"24-bit", build(1, 1, 24), "unsupported WAV sample size 24"},
        {"three channels", build(1, 3, 16), "unsupported WAV channel count 3"},
        {"data before fmt", dataFirst, "before its \"fmt \" chunk"},
        {"cut short", truncated, "truncated WAV file"},
    };
    for (const Case& c : cases) {
        WavData d;
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, d, error)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
        // A refused file must leave no samples behind, so a caller cannot play half a clip.
        EXPECT_TRUE(d.samples.empty()) << c.what;
    }
}

TEST(WavFileTest, EveryPrefixOfAGoodFileIsRefusedOrReadWithinItsBytes) {
    const std::vector<std::uint8_t> good = WavBuilder::Mono16(16, 8000);
    // The good file has 76 bytes: 44 of headers and 32 of samples. Lengths 0 to 75 cut it inside
    // each header field and then inside the data, and each must fail with a message. The full
    // length is left to the check after the loop, which proves that the cut alone caused the
    // failures.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end shows under the sanitizers.
        std::vector<std::uint8_t> prefix(good.begin(), good.begin() + std::ptrdiff_t(n));
        WavData d;
        std::string error;
        EXPECT_FALSE(ParseWav(prefix, d, error)) << n << " bytes";
        EXPECT_FALSE(error.empty()) << n << " bytes";
    }
    WavData d;
    std::string error;
    EXPECT_TRUE(ParseWav(good, d, error)) << error;
}

}  // namespace
}  // namespace audiotest
