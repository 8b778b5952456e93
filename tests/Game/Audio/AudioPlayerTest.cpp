// AudioPlayer and IgnoreAudioListenerPause: what a play sets on the source, random values drawn once,
// clip replacement, the empty list, bindable operations, and a source that plays through the pause.
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "Game/Audio/AudioPlayer.h"
#include "Game/Audio/IgnoreAudioListenerPause.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Random.h"

namespace audio_test {
namespace {

using Game::Audio::AudioPlayer;
using Game::Audio::IgnoreAudioListenerPause;

// Players here sit beside an AudioSource on the same object. Tests act on the player and read the
// outcome from that source; a frame advances playback by 0.02 s at pitch 1.
class AudioPlayerTest : public AudioTest {
protected:
    // A player on an inactive object, so nothing plays before the test enables it.
    AudioPlayer& MakePlayer(AudioClip* clip, bool playOnAwake = false) {
        GameObject& g = CreateObject("Player");
        g.SetActive(false);
        // The source's own start on awake is switched off, so a sound heard in a test comes from
        // the player.
        g.AddComponent<AudioSource>().playOnAwake(false);
        auto& player = g.AddComponent<AudioPlayer>();
        player.clip = clip;
        player.playOnAwake = playOnAwake;
        // The object is active on return. Values a test sets afterwards, such as pitch, are
        // therefore picked up by a later Play(), not by enabling.
        g.SetActive(true);
        return player;
    }
    // Dereferences without a check, so the player's object must already carry a source.
    AudioSource& SourceOf(AudioPlayer& p) { return *p.gameObject().GetComponent<AudioSource>(); }
};

// Builds the player by hand because pitch and volume have to be in place before the object is
// enabled. playOnAwake is left at its default, which lets enabling start the sound.
TEST_F(AudioPlayerTest, PlaysOnEnableWithTheAuthoredPitchAndVolume) {
    AudioClip& clip = MakeClip(0.1);
    GameObject& g = CreateObject("Player");
    g.SetActive(false);
    g.AddComponent<AudioSource>().playOnAwake(false);
    auto& player = g.AddComponent<AudioPlayer>();
    player.clip = &clip;
    player.pitch = Game::MultiOptionFloat(2.0f);
    player.volume = Game::MultiOptionFloat(0.5f);
    g.SetActive(true);

    AudioSource& source = SourceOf(player);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip().get(), &clip);
    EXPECT_FLOAT_EQ(source.pitch(), 2.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    // Pitch 2 plays the 0.1 s clip in 0.05 s: two frames still play, the third ends it.
    Step(2);
    EXPECT_TRUE(source.isPlaying());
    Step();
    EXPECT_FALSE(source.isPlaying());

    // Disabled and enabled again: plays again, from the start.
    g.SetActive(false);
    g.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

// The random option keeps its first value: five further plays must give the same pitch. Fresh
// draws from 0.5 to 2.5 would practically never repeat five times in a row.
TEST_F(AudioPlayerTest, ARandomPitchIsDrawnOnceForEveryPlay) {
    AudioPlayer& player = MakePlayer(&MakeClip(0.5));
    player.pitch = Game::MultiOptionFloat(Game::RandomFloatBetweenTwoConstants(0.5f, 2.5f));
    Random::InitState(11);
    player.Play();
    const float first = SourceOf(player).pitch();
    EXPECT_GE(first, 0.5f);
    EXPECT_LE(first, 2.5f);
    for (int i = 0; i < 5; ++i) {
        Step();
        player.Play();
        EXPECT_FLOAT_EQ(SourceOf(player).pitch(), first);
    }
}

// Five frames of 0.02 s bring the source to 0.1 s of a 0.5 s clip, so the second Play() interrupts
// a sound that is still running.
TEST_F(AudioPlayerTest, PlayingAgainRestartsTheSource) {
    AudioPlayer& player = MakePlayer(&MakeClip(0.5));
    player.Play();
    Step(5);
    EXPECT_NEAR(SourceOf(player).time(), 0.1f, 1e-4f);
    player.Play();
    EXPECT_TRUE(SourceOf(player).isPlaying());
    EXPECT_FLOAT_EQ(SourceOf(player).time(), 0.0f);
}

// The given clip is stored in the player as well as handed to the source, so a is not restored
// afterwards.
TEST_F(AudioPlayerTest, PlayWithAClipReplacesTheClip) {
    AudioClip& a = MakeClip(0.5, "a");
    AudioClip& b = MakeClip(0.5, "b");
    AudioPlayer& player = MakePlayer(&a);
    player.Play(&b);
    EXPECT_EQ(player.clip.get(), &b);
    EXPECT_EQ(SourceOf(player).clip().get(), &b);
    EXPECT_TRUE(SourceOf(player).isPlaying());
}

TEST_F(AudioPlayerTest, PlayRandomPicksFromTheListAndAnEmptyListPlaysNothing) {
    AudioClip& a = MakeClip(0.5, "a");
    AudioClip& b = MakeClip(0.5, "b");
    AudioPlayer& player = MakePlayer(nullptr);
    // An empty list must return without touching the clip, which is why the player still holds
    // none.
    player.PlayRandom({});
    EXPECT_FALSE(SourceOf(player).isPlaying());
    EXPECT_FALSE(player.clip.held());

    // A fixed seed makes the picks repeatable. With even odds, 30 picks would miss one of two
    // clips about twice in a billion runs.
    Random::InitState(3);
    bool sawA = false, sawB = false;
    for (int i = 0; i < 30; ++i) {
        player.PlayRandom({&a, &b});
        ASSERT_TRUE(SourceOf(player).isPlaying());
        // The flags accumulate over the loop, so one pick of a clip is enough to set its flag for
        // good.
        sawA |= player.clip.get() == &a;
        sawB |= player.clip.get() == &b;
    }
    EXPECT_TRUE(sawA);
    EXPECT_TRUE(sawB);
}

// Looks the types up by registered name, so renaming one or dropping an operation shows up here.
// Play is registered in two forms, told apart by argument kind: none, and an object.
TEST_F(AudioPlayerTest, BindableOperationsAreRegisteredByName) {
    const TypeInfo* player = TypeRegistry::Global().Find("Game.Audio.AudioPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->menuPath, "Game/Audio/Audio Player");
    EXPECT_NE(player->FindMethod("Play", ArgKind::None), nullptr);
    EXPECT_NE(player->FindMethod("Play", ArgKind::Object), nullptr);
    const TypeInfo* mapper = TypeRegistry::Global().Find("Game.Audio.AutoButtonSFXMapper");
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(mapper->menuPath, "Game/Audio/Auto Button SFX Mapper");
    EXPECT_NE(mapper->FindMethod("Play", ArgKind::None), nullptr);
    ASSERT_NE(TypeRegistry::Global().Find("Game.Audio.IgnoreAudioListenerPause"), nullptr);
    EXPECT_EQ(TypeRegistry::Global().Find("Game.Audio.IgnoreAutoButtonSFX")->menuPath,
              "Game/Audio/Ignore Button SFX");
}

TEST_F(AudioPlayerTest, AMarkedSourceKeepsPlayingThroughTheGlobalPause) {
    // One second outlasts the 20 frames below, 0.4 s, so neither source reaches its end.
    AudioClip& clip = MakeClip(1.0);
    GameObject& music = CreateObject("Music");
    auto& musicSource = music.AddComponent<AudioSource>();
    musicSource.clip(&clip);
    music.AddComponent<IgnoreAudioListenerPause>();
    // Checked before a frame has run: adding the marker is enough to set the flag on the source.
    EXPECT_TRUE(musicSource.ignoreListenerPause());
    GameObject& sfx = CreateObject("Sfx");
    auto& sfxSource = sfx.AddComponent<AudioSource>();
    sfxSource.clip(&clip);
    musicSource.Play();
    sfxSource.Play();

    AudioListener::pause(true);
    Step(10);
    EXPECT_NEAR(musicSource.time(), 0.2f, 1e-4f);
    // The unmarked source stays at 0 while paused, but its play is not lost: once the pause ends
    // it runs from there and reaches 0.2 s after ten frames.
    EXPECT_FLOAT_EQ(sfxSource.time(), 0.0f);
    AudioListener::pause(false);
    Step(10);
    EXPECT_NEAR(sfxSource.time(), 0.2f, 1e-4f);

    // Without a source on its object, the marker brings one.
    GameObject& bare = CreateObject("Bare");
    bare.AddComponent<IgnoreAudioListenerPause>();
    ASSERT_NE(bare.GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(bare.GetComponent<AudioSource>()->ignoreListenerPause());
}

}  // namespace
}  // namespace audio_test
