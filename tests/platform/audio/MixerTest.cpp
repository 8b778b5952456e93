// The mixer as a pure function: pitch by resampling, volume, loop, the global pause and clamping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/Mixer.h"

namespace audiotest {
namespace {

using platform::Mix;
using platform::MixParams;
using platform::MixVoice;

// The voice keeps a bare pointer into samples, so the vector must outlive it and must not be
// resized. A frame holds one sample per channel: four samples in stereo make two frames. The
// default frequency equals that of Params, so at pitch 1 each output frame advances one source
// frame.
MixVoice Voice(const std::vector<float>& samples, int channels = 1, int frequency = 100) {
    MixVoice v;
    v.samples = samples.data();
    v.channels = channels;
    v.frames = std::int64_t(samples.size()) / channels;
    v.frequency = frequency;
    v.active = true;
    return v;
}

MixParams Params(int channels, int frequency = 100) {
    MixParams p;
    p.channels = channels;
    p.frequency = frequency;
    return p;
}

TEST(MixerTest, MonoToStereoWithVolumeAndPitchByResampling) {
    const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    MixVoice v[] = {Voice(ramp)};
    v[0].volume = 0.5f;
    std::vector<float> out(8);
    // Eight floats in stereo are four output frames, so the position ends at 4. out[2] and out[3]
    // are the left and right of frame 1: 0.1 times volume 0.5 gives 0.05.
    Mix(v, out, Params(2));
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.05f);
    EXPECT_FLOAT_EQ(out[3], 0.05f) << "mono reaches both channels";
    EXPECT_DOUBLE_EQ(v[0].position, 4.0);

    MixVoice fast[] = {Voice(ramp)};
    fast[0].pitch = 2.0f;
    std::vector<float> mono(3);
    // The output frames read source positions 0, 2 and 4, giving 0.0, 0.2 and 0.4.
    Mix(fast, mono, Params(1));
    EXPECT_FLOAT_EQ(mono[1], 0.2f) << "pitch 2 skips every other frame";
    EXPECT_FLOAT_EQ(mono[2], 0.4f);

    // Half the rate: interpolates between frames.
    MixVoice slow[] = {Voice(ramp, 1, 50)};
    // 50 Hz into 100 Hz moves half a source frame per output frame, so mono[1] lies midway between
    // 0.0 and 0.1.
    Mix(slow, mono, Params(1));
    EXPECT_NEAR(mono[1], 0.05f, 1e-6f);
}

TEST(MixerTest, LoopsWrapAndOneShotsEnd) {
    const std::vector<float> clip = {0.1f, 0.2f, 0.3f};
    MixVoice v[] = {Voice(clip), Voice(clip)};
    v[1].loop = true;
    std::vector<float> out(5);
    // One-voice spans mix the two voices separately. With five output frames and a three-frame
    // clip, out[3] is the first frame past the end.
    Mix(std::span<MixVoice>(v, 1), out, Params(1));
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], 0.0f) << "silent after its end";
    EXPECT_FALSE(v[0].active);
    Mix(std::span<MixVoice>(v + 1, 1), out, Params(1));
    EXPECT_FLOAT_EQ(out[3], 0.1f) << "a loop starts again";
    EXPECT_TRUE(v[1].active);
}

TEST(MixerTest, GlobalPauseSilencesAllButIgnoringVoicesAndTheSumIsClamped) {
    const std::vector<float> loud = {0.8f, 0.8f};
    MixVoice v[] = {Voice(loud), Voice(loud)};
    std::vector<float> out(2);
    Mix(v, out, Params(1));
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.8 + 0.8 clamps";
    // The first call used up both two-frame clips, so the voices are rewound and made active again
    // before the second.
    v[0].position = v[1].position = 0.0;
    v[0].active = v[1].active = true;
    v[1].ignorePause = true;
    MixParams p = Params(1);
    p.paused = true;
    p.masterVolume = 0.5f;
    Mix(v, out, p);
    // Only the voice that ignores the pause is heard: 0.8 times the master volume 0.5. The buffer
    // held 1.0 from the first call, so this also shows that Mix overwrites its output and does not
    // add to it.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_DOUBLE_EQ(v[0].position, 0.0) << "a paused voice stands still";
}

TEST(MixerTest, StereoToMonoAverages) {
    const std::vector<float> stereo = {1.0f, 0.0f, 0.0f, -1.0f};
    MixVoice v[] = {Voice(stereo, 2)};
    std::vector<float> out(2);
    Mix(v, out, Params(1));
    // Each output sample is the mean of one frame: (1.0 + 0.0) / 2 = 0.5, then (0.0 - 1.0) / 2 =
    // -0.5.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

}  // namespace
}  // namespace audiotest
