// Audio sources advance on the engine's clock headless: they stop when the clip would end, at the
// rate their pitch sets, and obey the global pause unless told to ignore it.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace audiotest {
namespace {

using platform::AudioListener;
using platform::AudioSource;

TEST_F(AudioTest, PlaybackEndsWhenTheClipWouldAtThePitchRate) {
    struct Case {
        float pitch;
        float expectedPitch;
        double lastsSeconds;
    };
    // A 0.5 s clip: pitch 2 halves its length; 0 and negative pitches clamp to the slowest rate.
    const Case cases[] = {{1.0f, 1.0f, 0.5}, {2.0f, 2.0f, 0.25}, {0.5f, 0.5f, 1.0}, {9.0f, 3.0f, 0.5 / 3}};
    for (const Case& c : cases) {
        auto& s = Source(Clip(0.5));
        s.pitch(c.pitch);
        EXPECT_FLOAT_EQ(s.pitch(), c.expectedPitch);
        s.Play();
        // Checks 0.05 s on either side of the expected end. For pitch 2 the source must still play
        // at 0.20 s and be done by 0.30 s; for pitch 9, clamped to 3, the end at about 0.167 s
        // lies between checks at 0.117 s and 0.217 s.
        StepSeconds(c.lastsSeconds - 0.05);
        EXPECT_TRUE(s.isPlaying()) << c.pitch;
        StepSeconds(0.1);
        EXPECT_FALSE(s.isPlaying()) << c.pitch;
        // Reaching the end rewinds the source, just as Stop does.
        EXPECT_FLOAT_EQ(s.time(), 0.0f);
    }
    auto& s = Source(Clip(0.5));
    for (float bad : {0.0f, -2.0f}) {
        s.pitch(bad);
        EXPECT_FLOAT_EQ(s.pitch(), AudioSource::kMinPitch) << bad;
    }
    s.Play();
    StepSeconds(1.0);
    EXPECT_TRUE(s.isPlaying()) << "the slowest pitch still plays, slowly";
    // After one second the position is only about 0.01 s, so the slowest pitch is close to 0.01
    // and the 0.5 s clip would take some 50 s to finish.
    EXPECT_NEAR(s.time(), 0.01, 0.002);
}

TEST_F(AudioTest, LoopingWrapsAndPauseKeepsThePosition) {
    auto& s = Source(Clip(0.5));
    s.loop(true);
    s.Play();
    StepSeconds(0.7);
    EXPECT_TRUE(s.isPlaying());
    // 0.7 s into a 0.5 s loop is 0.2 s into the second round. The tolerance allows for time
    // advancing in whole steps.
    EXPECT_NEAR(s.time(), 0.2, 0.03);
    s.Pause();
    const float at = s.time();
    StepSeconds(1.0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), at);
    // UnPause carries on from the kept position without a new Play, whereas Stop below gives the
    // position up.
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, TheGlobalPauseFreezesAllButSourcesThatIgnoreIt) {
    auto& paused = Source(Clip(0.5));
    auto& music = Source(Clip(0.5));
    music.ignoreListenerPause(true);
    paused.Play();
    music.Play();
    // The pause is static and so reaches all sources at once. It is set before the first step,
    // which is why the paused source's time must still be exactly 0 afterwards.
    AudioListener::pause(true);
    StepSeconds(0.3);
    EXPECT_TRUE(paused.isPlaying()) << "paused by the listener, not stopped";
    EXPECT_FLOAT_EQ(paused.time(), 0.0f);
    EXPECT_GT(music.time(), 0.25f);
    AudioListener::pause(false);
    // The music has now had 0.6 s, more than its 0.5 s clip, and ends. The other source has had
    // only the 0.3 s since the pause was lifted, so it still plays.
    StepSeconds(0.3);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(paused.isPlaying());
}

TEST_F(AudioTest, SoundsRunOnRealTimeAndPlayOnAwakeOnlyWithAClip) {
    // With the game clock stopped, only real time can bring the 0.2 s clip to its end.
    platform::Time::timeScale(0.0f);
    auto& s = Source(Clip(0.2), true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake plays when enabled";
    StepSeconds(0.3);
    EXPECT_FALSE(s.isPlaying()) << "a stopped game clock does not hold sounds";

    auto& g = CreateObject("silent");
    auto& empty = g.AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying()) << "nothing to play";

    // Restarts the finished source, so that the deactivation on the next line has something to
    // stop.
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "disabling stops";
}

TEST_F(AudioTest, TheSnapshotCarriesPlayingSourcesForTheBackend) {
    auto& a = Source(Clip(1.0));
    auto& b = Source(Clip(1.0));
    auto& idle = Source(Clip(1.0));
    (void)idle;
    a.volume(0.5f);
    b.mute(true);
    a.Play();
    b.Play();
    // The snapshot is filled during a step, so Play, volume and mute show up in it only after this
    // call.
    Step();
    const platform::AudioSnapshot& snap = audio.snapshots().Acquire();
    // Three sources exist but only the two playing ones become voices. A muted source keeps its
    // voice with volume 0, so its position can go on advancing.
    ASSERT_EQ(snap.voiceCount, 2);
    EXPECT_FLOAT_EQ(snap.voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(snap.voices[1].volume, 0.0f) << "muted";
    EXPECT_EQ(snap.voices[0].clip, a.clip()->data());
    a.Stop();
    b.gameObject().SetActive(false);
    Step();
    // Stopping a source and deactivating its object both remove the voice by the next step.
    EXPECT_EQ(audio.snapshots().Acquire().voiceCount, 0);
}

}  // namespace
}  // namespace audiotest
