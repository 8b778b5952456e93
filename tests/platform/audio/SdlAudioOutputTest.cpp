// The SDL output opens only when a device is wanted, and says so clearly when there is none; with
// SDL's dummy driver allowed it mixes the snapshots on SDL's thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/SdlAudioOutput.h"

namespace audiotest {
namespace {

using ::testing::HasSubstr;

TEST_F(AudioTest, WithTheDummyDriverTheGameStaysHeadlessUnlessAllowed) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string message;
    EXPECT_FALSE(platform::OpenSdlAudioOutput(audio, {}, message));
    EXPECT_THAT(message, HasSubstr("dummy"));
    EXPECT_FALSE(audio.hasOutput());

    platform::AudioOutputOptions options;
    options.allowDummyDriver = true;
    ASSERT_TRUE(platform::OpenSdlAudioOutput(audio, options, message)) << message;
    EXPECT_TRUE(audio.hasOutput());
    auto& s = Source(Clip(0.3));
    s.loop(true);
    s.Play();
    for (int i = 0; i < 5; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(s.isPlaying());
    audio.output(nullptr);
    EXPECT_FALSE(audio.hasOutput());
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace audiotest
