// Button sounds: a scripted click on a button plays the mapper's sound for as long as the clip lasts;
// which buttons are mapped (marker, inactive buttons, later buttons, two mappers); random draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AudioTestFixture.h"
#include "Game/Audio/AutoButtonSFXMapper.h"
#include "Game/Audio/IgnoreAutoButtonSFX.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Random.h"

namespace audio_test {
namespace {

using Game::Audio::AutoButtonSFXMapper;
using Game::Audio::IgnoreAutoButtonSFX;

// Clicks travel from the scripted pointer through the UI to a button, and from there to the
// mapper's listener, which starts the source on the mapper's object. Tests create the buttons
// first, then the mapper, and run one frame so that it can attach to them.
class ButtonSoundsTest : public AudioTest {
protected:
    // Clips can be filled in after the component is added, because they are needed when a sound
    // plays, not when the buttons are mapped. Buttons made before the mapper's first frame get
    // mapped.
    AutoButtonSFXMapper& MakeMapper(std::vector<Ref<AudioClip>> clips, const std::string& name = "Sfx") {
        GameObject& g = CreateObject(name);
        g.AddComponent<AudioSource>().playOnAwake(false);
        auto& mapper = g.AddComponent<AutoButtonSFXMapper>();
        mapper.clips = std::move(clips);
        return mapper;
    }
    // Needs a source on the mapper's object; MakeMapper puts one there.
    AudioSource& SourceOf(AutoButtonSFXMapper& mapper) {
        return *mapper.gameObject().GetComponent<AudioSource>();
    }
};

TEST_F(ButtonSoundsTest, AClickPlaysTheSoundUntilTheClipWouldEnd) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas.transform(), "Play");
    int clicks = 0;
    // The test's own listener proves that the click reached the button, and that the mapper adds
    // its listener without replacing others.
    button.onClick().AddListener([&] { ++clicks; });
    AudioClip& click = MakeClip(0.1);
    auto& mapper = MakeMapper({&click});
    AudioSource& source = SourceOf(mapper);
    Step();  // the mapper's first frame maps the buttons
    EXPECT_FALSE(source.isPlaying());

    ClickAt();
    ASSERT_EQ(clicks, 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip().get(), &click);
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);

    // 0.1 s of clip at 0.02 s a frame: four more frames still play; it ends on the fifth or, when the
    // summed frame times fall a rounding error short of 0.1, the sixth.
    Step(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.08f, 1e-4f);
    Step(2);
    EXPECT_FALSE(source.isPlaying());

    // A click beside the button plays nothing.
    ClickAt({400, 0});
    // The button covers 100 pixels either side of the centre, so a click at 400 misses it.
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(ButtonSoundsTest, TheGamesClickAssetPlaysForItsLength) {
    // The content folder is found under DS_SOURCE_DIR, or under the working directory when that is
    // not set.
    const char* source = std::getenv("DS_SOURCE_DIR");
    AssetDatabase db(std::filesystem::path(source ? source : ".") / "content");
    auto* click = db.LoadAsset<AudioClip>("audio/click.asset.json");
    ASSERT_NE(click, nullptr);
    ASSERT_GT(click->length(), 0.0f);
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), "Play");
    auto& mapper = MakeMapper({click});
    Step();

    ClickAt();
    AudioSource& played = SourceOf(mapper);
    EXPECT_TRUE(played.isPlaying());
    // Whole frames that fit in the clip. For a 0.11 s clip this is 5: after 4 frames, 0.08 s, it
    // still plays, and after 2 more, 0.12 s, it has ended.
    const int frames = int(click->length() / 0.02f);
    // A clip shorter than one frame gives 0, and the check avoids asking for -1 frames.
    if (frames > 0) Step(frames - 1);
    EXPECT_TRUE(played.isPlaying());
    Step(2);
    EXPECT_FALSE(played.isPlaying());
}

TEST_F(ButtonSoundsTest, ASecondClickCutsTheFirstSoundAndStartsANewOne) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), "Play");
    AudioClip& a = MakeClip(0.5, "a");
    AudioClip& b = MakeClip(0.5, "b");
    auto& mapper = MakeMapper({&a, &b});
    AudioSource& source = SourceOf(mapper);
    Step();

    ClickAt();
    // Three frames take the first sound to 0.06 s, far from its end at 0.5, so the second click
    // has to cut it off.
    Step(3);
    EXPECT_NEAR(source.time(), 0.06f, 1e-4f);
    ClickAt();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0f, 1e-6f);  // restarted from the beginning of the newly drawn clip
}

// The marker sits on the parent button, and the child button must still be mapped: the search for
// the marker does not climb the hierarchy. The two are 600 pixels apart and 200 wide, so a click
// hits one of them at most.
TEST_F(ButtonSoundsTest, OnlyTheButtonsOwnObjectCanOptOut) {
    Canvas& canvas = MakeCanvas();
    Button& marked = MakeButton(canvas.transform(), "Marked", {-300, 0});
    marked.gameObject().AddComponent<IgnoreAutoButtonSFX>();
    MakeButton(marked.transform(), "ChildOfMarked", {600, 0});  // lands at +300 from the centre
    auto& mapper = MakeMapper({&MakeClip(0.5)});
    AudioSource& source = SourceOf(mapper);
    Step();

    ClickAt({-300, 0});
    EXPECT_FALSE(source.isPlaying());
    ClickAt({300, 0});
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(ButtonSoundsTest, AnInactiveButtonIsMappedButOneMadeLaterIsNot) {
    Canvas& canvas = MakeCanvas();
    Button& hidden = MakeButton(canvas.transform(), "Hidden", {-300, 0});
    hidden.gameObject().SetActive(false);
    auto& mapper = MakeMapper({&MakeClip(0.5)});
    AudioSource& source = SourceOf(mapper);
    // Mapping happens in this frame. It includes the inactive button, whereas "Late" does not
    // exist yet.
    Step();
    MakeButton(canvas.transform(), "Late", {300, 0});
    // Gives the mapper another frame in which it could notice the new button, so the silence below
    // shows that it does not look again.
    Step();

    ClickAt({300, 0});
    EXPECT_FALSE(source.isPlaying());

    hidden.gameObject().SetActive(true);
    // Runs a frame with the button active before the pointer clicks on it.
    Step();
    ClickAt({-300, 0});
    EXPECT_TRUE(source.isPlaying());
}

// Each mapper attaches its own listener to the same button and has its own source, so one does not
// replace or silence the other even though they share a clip.
TEST_F(ButtonSoundsTest, TwoMappersPlayTwoSoundsPerClick) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), "Play");
    AudioClip& clip = MakeClip(0.5);
    auto& first = MakeMapper({&clip}, "Sfx1");
    auto& second = MakeMapper({&clip}, "Sfx2");
    Step();

    ClickAt();
    EXPECT_TRUE(SourceOf(first).isPlaying());
    EXPECT_TRUE(SourceOf(second).isPlaying());
}

TEST_F(ButtonSoundsTest, EveryClickDrawsPitchVolumeAndClipAnewWithinTheRanges) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), "Play");
    AudioClip& a = MakeClip(0.5, "a");
    AudioClip& b = MakeClip(0.5, "b");
    auto& mapper = MakeMapper({&a, &b});
    // Lower and upper bounds; the checks in the loop accept both ends.
    mapper.pitch = {0.5f, 1.5f};
    mapper.volume = {0.2f, 0.4f};
    AudioSource& source = SourceOf(mapper);
    // Seeded before the first click, so the 40 draws repeat from run to run.
    Random::InitState(7);
    Step();

    int playedA = 0, playedB = 0, distinctPitches = 0;
    // Starts outside the pitch range, so the first click counts as a change.
    float lastPitch = -1.0f;
    for (int i = 0; i < 40; ++i) {
        // A click comes every 0.02 s against clips of 0.5 s, so each one after the first
        // interrupts a playing sound and still has to draw anew.
        ClickAt();
        ASSERT_TRUE(source.isPlaying());
        EXPECT_GE(source.pitch(), 0.5f);
        EXPECT_LE(source.pitch(), 1.5f);
        EXPECT_GE(source.volume(), 0.2f);
        EXPECT_LE(source.volume(), 0.4f);
        // Counts changes from the previous click, not unique values. More than 30 of 40 leaves
        // room for chance repeats but fails if the pitch is drawn once and kept.
        if (source.pitch() != lastPitch) ++distinctPitches;
        lastPitch = source.pitch();
        (source.clip().get() == &a ? playedA : playedB)++;
    }
    EXPECT_GT(playedA, 0);
    EXPECT_GT(playedB, 0);
    EXPECT_GT(distinctPitches, 30);
}

TEST_F(ButtonSoundsTest, NoClipsPlaysNothing) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), "Play");
    auto& mapper = MakeMapper({});
    Step();
    ClickAt();
    EXPECT_FALSE(SourceOf(mapper).isPlaying());
    // The direct call must cope with the empty list too, not just the path through a click.
    mapper.Play();
    EXPECT_FALSE(SourceOf(mapper).isPlaying());
}

// Adding the mapper creates the source at once, before a frame has run. Play() then works without
// mapped buttons.
TEST_F(ButtonSoundsTest, AMapperWithoutASourceGetsOne) {
    GameObject& g = CreateObject("Sfx");
    auto& mapper = g.AddComponent<AutoButtonSFXMapper>();
    mapper.clips = {&MakeClip(0.1)};
    ASSERT_NE(g.GetComponent<AudioSource>(), nullptr);
    mapper.Play();
    EXPECT_TRUE(g.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(ButtonSoundsTest, AClickAfterTheMapperIsGoneDoesNothing) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas.transform(), "Play");
    auto& mapper = MakeMapper({&MakeClip(0.1)});
    Step();
    // The mapper reference is dangling from here on and must not be used.
    DestroyImmediate(mapper.gameObject());
    // Presses the button directly, without the pointer. The listener attached in the first frame
    // must not reach the destroyed mapper; there is nothing to assert, so the test passes by
    // getting to its end.
    button.Press();
    Step();
}

}  // namespace
}  // namespace audio_test
