// The director's transport: play, pause, resume, stop, time, wrap modes, time modes and the stopped
// event. A fade track drives an image's alpha from 0 to 1 over the cutscene, so the alpha shows which
// time was applied.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "tests/platform/sequencer/SequencerTestSupport.h"

namespace seqtest {
namespace {

class PlayInUpdate : public Behaviour {
public:
    void Update() override {
        if (director) director->Play();
        director = nullptr;
    }
    PlayableDirector* director = nullptr;
};

class DirectorPlaybackTest : public SequencerTest {
protected:
    // A cutscene of `duration` seconds that fades "Curtain" from 0 to 1 over its whole length.
    PlayableDirector& MakeFadeDirector(float duration, DirectorWrapMode wrap = DirectorWrapMode::None) {
        CutsceneAsset& cutscene = MakeCutscene();
        FadeClip fade = MakeClip<FadeClip>(0, duration);
        fade.from = 0;
        fade.to = 1;
        AddTrack(cutscene.fadeTracks(), "Curtain", {fade});
        image = &CreateObject("Curtain").AddComponent<Image>();
        PlayableDirector& director = MakeDirector(cutscene, wrap);
        director.SetGenericBinding("Curtain", &image->gameObject());
        Record(director);
        return director;
    }
    float alpha() const { return image->color().a; }

    Image* image = nullptr;
};

TEST_F(DirectorPlaybackTest, PlayPauseResumeStopDriveTimeAndState) {
    PlayableDirector& d = MakeFadeDirector(2.0f);
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(d.duration(), 2.0);

    d.Play();
    EXPECT_EQ(d.state(), PlayState::Playing);
    EXPECT_EQ(alpha(), 0.0f);  // applied at once at time 0
    Step(3);
    EXPECT_NEAR(d.time(), 0.3, 1e-5);
    EXPECT_NEAR(alpha(), 0.15f, 1e-5);

    d.Pause();
    EXPECT_EQ(d.state(), PlayState::Paused);
    Step(4);
    EXPECT_NEAR(d.time(), 0.3, 1e-5);

    d.Play();  // from paused: resumes
    EXPECT_EQ(d.state(), PlayState::Playing);
    Step(2);
    d.Pause();
    d.Resume();
    d.Play();  // while playing: nothing
    Step(1);
    EXPECT_NEAR(d.time(), 0.6, 1e-5);

    d.Stop();
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(d.time(), 0.0);
    EXPECT_NEAR(alpha(), 0.3f, 1e-5);  // a stop leaves the track results alone
    d.Resume();
    d.Pause();
    d.Stop();
    Step(2);
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "paused", "paused", "stopped"}));
}

TEST_F(DirectorPlaybackTest, TimeSetWhilePlayingJumpsAndWhileStoppedSetsTheStart) {
    PlayableDirector& d = MakeFadeDirector(2.0f);
    d.time(1.0);  // stopped: only where the next Play starts
    EXPECT_DOUBLE_EQ(d.time(), 1.0);
    EXPECT_EQ(alpha(), 1.0f);  // untouched (a new image is white)
    d.Play();
    EXPECT_NEAR(alpha(), 0.5f, 1e-6);

    d.time(1.5);
    EXPECT_NEAR(alpha(), 0.75f, 1e-6);
    d.time(0.5);  // backwards too
    EXPECT_NEAR(alpha(), 0.25f, 1e-6);
    d.time(99.0);  // clamped to the duration
    EXPECT_DOUBLE_EQ(d.time(), 2.0);
    EXPECT_EQ(alpha(), 1.0f);
    d.time(-3.0);
    EXPECT_DOUBLE_EQ(d.time(), 0.0);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(DirectorPlaybackTest, WrapModesAtTheEnd) {
    struct Case {
        DirectorWrapMode wrap;
        PlayState state;
        double time;
        float alpha;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {DirectorWrapMode::None, PlayState::Stopped, 0.0, 1.0f, {"played", "stopped"}},
        {DirectorWrapMode::Hold, PlayState::Playing, 1.0, 1.0f, {"played"}},
        {DirectorWrapMode::Loop, PlayState::Playing, 0.25, 0.25f, {"played"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        PlayableDirector& d = MakeFadeDirector(1.0f, c.wrap);
        d.Play();
        for (int i = 0; i < 5; ++i) StepFrame(0.25);  // passes the end by 0.25
        EXPECT_EQ(d.state(), c.state);
        EXPECT_NEAR(d.time(), c.time, 1e-5);
        EXPECT_NEAR(alpha(), c.alpha, 1e-5);
        EXPECT_EQ(Take(), c.events);
        d.Stop();
        Take();
    }
}

TEST_F(DirectorPlaybackTest, GameTimeHoldsAtTimeScaleZeroAndUnscaledTimeRunsOn) {
    PlayableDirector& game = MakeFadeDirector(2.0f);
    Image* gameImage = image;
    PlayableDirector& real = MakeFadeDirector(2.0f);
    real.timeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    PlayableDirector& manual = MakeFadeDirector(2.0f);
    manual.timeUpdateMode(DirectorUpdateMode::Manual);
    game.Play();
    real.Play();
    manual.Play();

    Time::timeScale(0.0f);
    Step(5);
    EXPECT_EQ(game.time(), 0.0);
    EXPECT_EQ(gameImage->color().a, 0.0f);
    EXPECT_NEAR(real.time(), 0.5, 1e-5);
    EXPECT_EQ(manual.time(), 0.0);

    Time::timeScale(0.5f);
    Step(4);
    EXPECT_NEAR(game.time(), 0.2, 1e-5);
    EXPECT_NEAR(real.time(), 0.9, 1e-5);
    manual.time(1.0);  // only setting the time moves a manual director
    EXPECT_NEAR(alpha(), 0.5f, 1e-6);
}

TEST_F(DirectorPlaybackTest, StoppedIsRaisedOncePerPlaybackWhateverEndsIt) {
    PlayableDirector& d = MakeFadeDirector(0.5f);
    int authored = 0;
    d.onStopped().AddListener([&] { ++authored; });

    d.Play();
    Step(8);  // reaches the end with wrap None
    d.Stop();
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "stopped"}));

    d.Play();
    d.gameObject().SetActive(false);  // disabling stops
    d.gameObject().SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "stopped"}));
    EXPECT_EQ(authored, 2);

    // A stopped listener may play again at once.
    int restarts = 0;
    d.stopped.Subscribe([&](PlayableDirector& self) {
        if (restarts++ == 0) self.Play();
    });
    d.Play();
    Step(8);
    Step(8);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "stopped", "played", "stopped"}));
}

TEST_F(DirectorPlaybackTest, SkippingToOneSecondBeforeTheEndPlaysTheLastSecond) {
    // What a skip button does: pause, jump to the last second, resume.
    PlayableDirector& d = MakeFadeDirector(30.0f);
    d.Play();
    StepSeconds(3.0);
    EXPECT_NEAR(d.time(), 3.0, 1e-3);

    d.Pause();
    d.time(d.duration() - 1.0);
    d.Resume();
    EXPECT_DOUBLE_EQ(d.time(), 29.0);
    EXPECT_NEAR(alpha(), 29.0f / 30.0f, 1e-6);
    Step(5);
    EXPECT_NEAR(d.time(), 29.5, 1e-3);
    EXPECT_EQ(d.state(), PlayState::Playing);
    Step(6);
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "paused", "stopped"}));
}

TEST_F(DirectorPlaybackTest, PlayOnAwakePlaysWhenEnabledAndTheFirstFrameDoesNotAdvance) {
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    GameObject& object = CreateObject("Intro");
    object.SetActive(false);
    auto& d = object.AddComponent<PlayableDirector>();
    d.playableAsset(&cutscene);
    EXPECT_TRUE(d.playOnAwake());
    object.SetActive(true);
    EXPECT_EQ(d.state(), PlayState::Playing);
    Step();
    EXPECT_NEAR(d.time(), 0.1, 1e-5);

    // Played during a frame's Update (before the director's own): that frame does not advance it.
    auto& starter = CreateObject("Starter").AddComponent<PlayInUpdate>();
    PlayableDirector& late = MakeDirector(cutscene);
    starter.director = &late;
    Step();
    EXPECT_EQ(late.state(), PlayState::Playing);
    EXPECT_EQ(late.time(), 0.0);
    Step();
    EXPECT_NEAR(late.time(), 0.1, 1e-5);
}

TEST_F(DirectorPlaybackTest, AnEmptyOrMissingCutsceneIsHarmless) {
    CutsceneAsset& empty = MakeCutscene();
    PlayableDirector& d = MakeDirector(empty, DirectorWrapMode::Loop);
    d.Play();
    Step(3);  // duration 0 with Loop holds at 0
    EXPECT_EQ(d.state(), PlayState::Playing);
    EXPECT_EQ(d.time(), 0.0);
    d.wrapMode(DirectorWrapMode::None);
    Step();
    EXPECT_EQ(d.state(), PlayState::Stopped);

    d.playableAsset(nullptr);
    d.Play();
    d.time(2.0);
    Step();
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(d.duration(), 0.0);
}

}  // namespace
}  // namespace seqtest
