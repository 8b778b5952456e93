// What each ready-made track does, and a jump to the end applying every track's end state.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/platform/sequencer/SequencerTestSupport.h"

namespace seqtest {
namespace {

using TrackKindsTest = SequencerTest;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(TrackKindsTest, TweensBlendWithTheirEaseAndLeaveTheObjectAloneAfterTheirEnd) {
    CutsceneAsset& cutscene = MakeCutscene(4.0f);
    TweenClip move = MakeClip<TweenClip>(0, 2, Ease::EaseIn);
    move.toPosition = {10, 0, 0};
    move.tweenRotation = true;
    move.toRotation = math::Euler(0, 90, 0);
    move.tweenScale = true;
    move.toScale = {3, 3, 3};
    AddTrack(cutscene.tweenTracks(), "Drone", {move});
    // Starts at 1 s and runs linearly for 1 s, so y is 5 at 1.0 s, 10 at 1.5 s and 15 from 2.0 s
    // on.
    TweenClip world = MakeClip<TweenClip>(1, 1);
    world.space = TweenSpace::World;
    world.fromPosition = {0, 5, 0};
    world.toPosition = {0, 15, 0};
    AddTrack(cutscene.tweenTracks(), "Child", {world});

    GameObject& drone = CreateObject("Drone");
    GameObject& parent = CreateObject("Parent");
    // The offset tells the spaces apart: a tween written as a local position would put the child
    // at x = 100 instead of 0.
    parent.transform().position({100, 0, 0});
    GameObject& child = CreateObject("Child", &parent.transform());
    PlayableDirector& d = MakeDirector(cutscene);
    d.SetGenericBinding("Drone", &drone.transform());  // a Transform binds as well as its object
    d.SetGenericBinding("Child", &child);
    d.Play();

    // Setting the time applies the tracks at once, so the checks need no frame step. The eased
    // weight of 0.25 gives 2.5 of 10, 22.5 of 90 degrees and a scale of 1 + 0.25 * 2 = 1.5.
    d.time(1.0);  // EaseIn at half way: 0.25
    ExpectNear(drone.transform().localPosition(), {2.5f, 0, 0});
    EXPECT_NEAR(drone.transform().localEulerAngles().y, 22.5f, 1e-3);
    ExpectNear(drone.transform().localScale(), {1.5f, 1.5f, 1.5f});
    ExpectNear(child.transform().position(), {0, 5, 0});  // world space, despite the parent
    StepSeconds(0.5);
    ExpectNear(child.transform().position(), {0, 10, 0});

    StepSeconds(1.0);  // both ended: end states
    ExpectNear(drone.transform().localPosition(), {10, 0, 0});
    ExpectNear(child.transform().position(), {0, 15, 0});
    drone.transform().localPosition({-1, 0, 0});  // game code moves it on; the track does not fight it
    // A track that rewrote its end state every frame would pull the drone back to x = 10 within
    // these three steps.
    Step(3);
    ExpectNear(drone.transform().localPosition(), {-1, 0, 0});
    d.Stop();
}

TEST_F(TrackKindsTest, LightsFadesAndTexts) {
    CutsceneAsset& cutscene = MakeCutscene(2.0f);
    LightClip dim = MakeClip<LightClip>(0, 1);
    dim.fromIntensity = 0;
    dim.toIntensity = 2;
    dim.controlColor = true;
    dim.fromColor = Color::Black();
    dim.toColor = Color::White();
    // With no length there is nothing to blend: the clip puts toColor in place from 1.5 s on, and
    // the check at 1.6 s sees full red.
    LightClip colourOnly = MakeClip<LightClip>(1.5f, 0);
    colourOnly.controlIntensity = false;
    colourOnly.controlColor = true;
    colourOnly.toColor = {1, 0, 0, 1};
    AddTrack(cutscene.lightTracks(), "Sun", {dim, colourOnly});
    FadeClip out = MakeClip<FadeClip>(0, 1);
    out.from = 1;
    out.to = 0;
    AddTrack(cutscene.fadeTracks(), "Panel", {out});
    AddTrack(cutscene.fadeTracks(), "Group", {out});
    TextClip first = MakeClip<TextClip>(0.2f, 0);
    first.text = "Sector 7";
    TextClip second = MakeClip<TextClip>(1.0f, 0);
    second.text = "Hold the line";
    // The later clip is listed first, so the track has to choose by start time: at 0.5 s only the
    // 0.2 s clip has begun, at 1.6 s the 1.0 s clip is the latest.
    AddTrack(cutscene.textTracks(), "Caption", {second, first});  // any order

    auto& sun = CreateObject("Sun").AddComponent<Light>();
    auto& panel = CreateObject("Panel").AddComponent<Image>();
    panel.color({0.2f, 0.4f, 0.6f, 1});
    GameObject& group = CreateObject("Group");
    auto& groupImage = group.AddComponent<Image>();
    auto& canvasGroup = group.AddComponent<CanvasGroup>();  // preferred over the object's graphic
    auto& caption = CreateObject("Caption").AddComponent<Text>();
    caption.SetText("before");
    PlayableDirector& d = MakeDirector(cutscene);
    d.SetGenericBinding("Sun", &sun);
    d.SetGenericBinding("Panel", &panel);
    d.SetGenericBinding("Group", &group);
    d.SetGenericBinding("Caption", &caption.gameObject());
    d.Play();
    EXPECT_EQ(caption.text(), "before");  // before the first text clip nothing changes

    // Half way through the 1 s clips: intensity is 0 + 0.5 * 2 = 1, black to white gives 0.5, and
    // alpha falls from 1 to 0.5.
    d.time(0.5);
    EXPECT_NEAR(sun.intensity(), 1.0f, 1e-6);
    EXPECT_NEAR(sun.color().g, 0.5f, 1e-6);
    EXPECT_NEAR(panel.color().a, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(panel.color().b, 0.6f);  // the tint's colour stays
    EXPECT_NEAR(canvasGroup.alpha(), 0.5f, 1e-6);
    EXPECT_EQ(groupImage.color().a, 1.0f);
    EXPECT_EQ(caption.text(), "Sector 7");

    d.time(1.6);
    EXPECT_NEAR(sun.intensity(), 2.0f, 1e-6);  // the colour-only clip leaves the intensity
    EXPECT_EQ(sun.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(caption.text(), "Hold the line");
    d.time(0.3);  // back again
    EXPECT_EQ(caption.text(), "Sector 7");
    d.Stop();
}

TEST_F(TrackKindsTest, AgentDestinationsAreSetAtClipStarts) {
    CutsceneAsset& cutscene = MakeCutscene(3.0f);
    AgentDestinationClip toPoint = MakeClip<AgentDestinationClip>(0.5f, 0);
    toPoint.destination = {5, 0, 5};
    AgentDestinationClip toGoal = MakeClip<AgentDestinationClip>(1.5f, 0);
    // This clip names a binding instead of a point; the name is looked up among the director's
    // bindings, and the bound object's position becomes the destination.
    toGoal.destinationBinding = "Goal";
    AddTrack(cutscene.agentTracks(), "Squad", {toPoint, toGoal});

    auto& agent = CreateObject("Squad").AddComponent<NavMeshAgent>();
    GameObject& goal = CreateObject("Goal");
    goal.transform().position({-4, 0, 8});
    PlayableDirector& d = MakeDirector(cutscene);
    d.SetGenericBinding("Squad", &agent);
    d.SetGenericBinding("Goal", &goal);
    d.Play();
    StepSeconds(0.3);
    ExpectNear(agent.destination(), {0, 0, 0});
    StepSeconds(0.5);
    ExpectNear(agent.destination(), {5, 0, 5});
    agent.SetDestination({1, 1, 1});  // set once at the start, not every frame
    Step(2);
    ExpectNear(agent.destination(), {1, 1, 1});
    goal.transform().position({-6, 0, 9});  // read when the clip starts
    // Goes from 1.0 s to 2.0 s, across the start at 1.5 s. A goal position looked up at Play would
    // give (-4, 0, 8) instead.
    StepSeconds(1.0);
    ExpectNear(agent.destination(), {-6, 0, 9});
    d.Stop();
}

TEST_F(TrackKindsTest, TimeDilationHoldsItsScaleDuringTheClipAndRestoresTheOneBefore) {
    CutsceneAsset& cutscene = MakeCutscene(2.0f);
    TimeDilationClip slow = MakeClip<TimeDilationClip>(0.5f, 0.5f);
    slow.timeScale = 0.25f;
    AddTrack(cutscene.timeDilationTracks(), "", {slow});
    PlayableDirector& d = MakeDirector(cutscene);
    // The cutscene changes the very time scale that would otherwise drive it. On unscaled time
    // each 0.1 s frame moves it by 0.1 s even at scale 0.25 or 0, so the first three checks fall
    // at 0.3, 0.6 and 1.1 s.
    d.timeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    // A starting value other than 1 shows that the clip's end brings back the earlier scale and
    // not a default.
    Time::timeScale(0.8f);
    d.Play();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);

    d.time(0.7);  // back into the clip, then stopped inside it
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    d.Stop();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);

    // A pause during the slow motion is neither undone by it nor after it.
    d.Play();
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // The scale is changed from outside at 0.6 s. The next check, at 0.8 s, is still inside the
    // clip and the last, at 1.3 s, is after its end, so neither the hold nor the restore may write
    // over the 0.
    Time::timeScale(0.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    d.Stop();
}

TEST_F(TrackKindsTest, VideoClipsPlayAtTheirStartAndStopAtTheirEnd) {
    CutsceneAsset& cutscene = MakeCutscene(2.0f);
    auto& film = engine().CreateAsset<VideoClip>();
    // Far longer than the 0.5 s track clip, so the stop at 1.0 s comes from the track and not from
    // the film running out.
    film.length(10.0);
    VideoTrackClip showing = MakeClip<VideoTrackClip>(0.5f, 0.5f);
    showing.clip = &film;
    AddTrack(cutscene.videoTracks(), "Screen", {showing});
    auto& player = CreateObject("Screen").AddComponent<VideoPlayer>();
    player.playOnAwake(false);
    int starts = 0;
    player.started.Subscribe([&](VideoPlayer&) { ++starts; });
    PlayableDirector& d = MakeDirector(cutscene);
    d.SetGenericBinding("Screen", &player);
    d.Play();
    StepSeconds(0.3);
    EXPECT_FALSE(player.isPlaying());
    StepSeconds(0.3);
    EXPECT_EQ(player.clip().get(), &film);
    Step(2);  // the player prepares, then starts
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(starts, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(player.isPlaying());

    d.time(0.75);  // a jump into the clip starts it part-way
    // 0.75 - 0.5 = 0.25 s into the film, readable without a frame step.
    EXPECT_NEAR(player.time(), 0.25, 1e-6);
    d.Stop();  // stopping the director stops a running video clip
    Step(2);
    EXPECT_FALSE(player.isPlaying());
    // The listener refers to the local counter, and TearDown clears only the directors' listeners,
    // so it is removed here before the counter goes out of scope.
    player.started.Clear();
}

TEST_F(TrackKindsTest, SignalsFireWhenPlaybackPassesThemAndRetroactiveOnesOnJumps) {
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    SignalClip boom = MakeClip<SignalClip>(0.3f, 0);
    boom.signal = "boom";
    SignalClip atStart = MakeClip<SignalClip>(0, 0);
    atStart.signal = "start";
    SignalClip late = MakeClip<SignalClip>(0.8f, 0);
    late.signal = "late";
    late.retroactive = true;
    AddTrack(cutscene.signalTracks(), "", {atStart, boom, late});
    PlayableDirector& d = MakeDirector(cutscene, DirectorWrapMode::Loop);
    int booms = 0;
    SignalReceiver& receiver = d.signalReceivers().emplace_back();
    receiver.signal = "boom";
    receiver.reaction.AddListener([&] { ++booms; });
    Record(d);

    d.Play();
    StepSeconds(0.5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "signal:start", "signal:boom"}));
    EXPECT_EQ(booms, 1);
    d.time(0.9);  // jumps past "late": retroactive, so raised
    EXPECT_EQ(Take(), (std::vector<std::string>{"signal:late"}));
    // The jump back from 0.9 s crosses 0.8 s in reverse and raises nothing, not even the
    // retroactive signal. The jump forward then passes 0.3 s.
    d.time(0.1);
    d.time(0.5);  // "boom" is not retroactive
    EXPECT_TRUE(Take().empty());
    // From 0.5 s by 0.7 s with a length of 1 s: passes 0.8 s, wraps, passes 0 and ends at 0.2 s,
    // short of "boom" at 0.3 s.
    StepSeconds(0.7);  // loops: the next pass raises them again
    EXPECT_EQ(Take(), (std::vector<std::string>{"signal:late", "signal:start"}));
    d.Stop();
    // This listener refers to the local counter, and TearDown does not clear receiver reactions.
    receiver.reaction.RemoveAllListeners();
}

TEST_F(TrackKindsTest, SignalsPassedInOneFrameAreRaisedInTimeOrder) {
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    std::vector<SignalClip> clips;
    for (auto [start, name] : {std::pair{0.3f, "c"}, {0.2f, "b"}, {0.1f, "a"}}) {
        clips.push_back(MakeClip<SignalClip>(start, 0));
        clips.back().signal = name;
    }
    AddTrack(cutscene.signalTracks(), "", clips);
    PlayableDirector& d = MakeDirector(cutscene);
    Record(d);
    d.Play();
    // The first frame reaches 0.25 s and passes both 0.1 s and 0.2 s; raising in list order would
    // give b before a. The second reaches 0.5 s and passes 0.3 s.
    StepFrame(0.25);
    StepFrame(0.25);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "signal:a", "signal:b", "signal:c"}));
    d.Stop();
}

// The clips finish at different times: the video at 5 s, the light at 8 s, the tween at 9 s, and
// the fade and time dilation exactly at 10 s. One jump has to settle both the clips it leaps over
// and those that end where it lands.
TEST_F(TrackKindsTest, JumpingToTheEndAppliesEveryEndState) {
    CutsceneAsset& cutscene = MakeCutscene(10.0f);
    TweenClip fly = MakeClip<TweenClip>(1, 8, Ease::EaseInOut);
    fly.toPosition = {0, 50, 0};
    AddTrack(cutscene.tweenTracks(), "Drone", {fly});
    LightClip dawn = MakeClip<LightClip>(2, 6);
    dawn.fromIntensity = 0.1f;
    dawn.toIntensity = 1.5f;
    AddTrack(cutscene.lightTracks(), "Sun", {dawn});
    FadeClip in = MakeClip<FadeClip>(8, 2);
    in.from = 1;
    in.to = 0;
    AddTrack(cutscene.fadeTracks(), "Curtain", {in});
    TextClip a = MakeClip<TextClip>(1, 0);
    a.text = "one";
    TextClip b = MakeClip<TextClip>(6, 0);
    b.text = "two";
    AddTrack(cutscene.textTracks(), "Caption", {a, b});
    AgentDestinationClip go = MakeClip<AgentDestinationClip>(7, 0);
    go.destination = {3, 0, 3};
    AddTrack(cutscene.agentTracks(), "Squad", {go});
    TimeDilationClip slow = MakeClip<TimeDilationClip>(2, 8);
    slow.timeScale = 0.5f;
    AddTrack(cutscene.timeDilationTracks(), "", {slow});
    // No video is set on this clip, so the one assigned to the player itself is expected to play.
    VideoTrackClip film = MakeClip<VideoTrackClip>(2, 3);
    AddTrack(cutscene.videoTracks(), "Screen", {film});

    GameObject& drone = CreateObject("Drone");
    auto& sun = CreateObject("Sun").AddComponent<Light>();
    auto& curtain = CreateObject("Curtain").AddComponent<CanvasGroup>();
    auto& caption = CreateObject("Caption").AddComponent<Text>();
    auto& squad = CreateObject("Squad").AddComponent<NavMeshAgent>();
    auto& clip = engine().CreateAsset<VideoClip>();
    clip.length(3.0);
    auto& screen = CreateObject("Screen").AddComponent<VideoPlayer>();
    screen.playOnAwake(false);
    screen.clip(&clip);
    PlayableDirector& d = MakeDirector(cutscene);
    // The list type is spelled out because a bare braced list of mixed pointer types cannot be
    // deduced. Object is the common base of the game object and the components.
    for (auto [name, target] : std::initializer_list<std::pair<const char*, Object*>>{{"Drone", &drone},
                                                                                      {"Sun", &sun},
                                                                                      {"Curtain", &curtain},
                                                                                      {"Caption", &caption},
                                                                                      {"Squad", &squad},
                                                                                      {"Screen", &screen}})
        d.SetGenericBinding(name, target);
    Record(d);

    d.Play();
    StepSeconds(3.0);  // inside the video and the time dilation
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(screen.isPlaying());

    // Playback has not yet come to the second text at 6 s or the destination at 7 s, so the jump
    // alone has to bring them about.
    d.time(d.duration());
    ExpectNear(drone.transform().position(), {0, 50, 0});
    EXPECT_FLOAT_EQ(sun.intensity(), 1.5f);
    EXPECT_EQ(curtain.alpha(), 0.0f);
    EXPECT_EQ(caption.text(), "two");
    ExpectNear(squad.destination(), {3, 0, 3});
    // The dilation ends at 10 s, exactly where the jump lands, so a clip's end time already counts
    // as outside it and the earlier scale is back.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen.isPlaying());
    EXPECT_EQ(d.state(), PlayState::Playing);  // the end is reached on the next frame
    Step();
    EXPECT_EQ(d.state(), PlayState::Stopped);
    EXPECT_EQ(Take(), (std::vector<std::string>{"played", "stopped"}));
}

TEST_F(TrackKindsTest, MutedTracksAndDestroyedTargetsAreSkipped) {
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    FadeClip fade = MakeClip<FadeClip>(0, 1);
    // AddTrack returns a reference into the track vector, and the next AddTrack on it may
    // reallocate, so the flag is set straight away.
    AddTrack(cutscene.fadeTracks(), "A", {fade}).muted = true;
    AddTrack(cutscene.fadeTracks(), "B", {fade});
    auto& a = CreateObject("A").AddComponent<CanvasGroup>();
    auto& b = CreateObject("B").AddComponent<CanvasGroup>();
    PlayableDirector& d = MakeDirector(cutscene);
    d.SetGenericBinding("A", &a);
    d.SetGenericBinding("B", &b);
    d.Play();
    d.time(0.5);
    // A keeps its initial alpha although it shares B's clip and timing, so muting alone makes the
    // difference.
    EXPECT_EQ(a.alpha(), 1.0f);
    EXPECT_NEAR(b.alpha(), 0.5f, 1e-6);
    // The object goes at once, while its name is still bound. The jump and the frame that follow
    // meet a missing target, and playback has to go on without a warning.
    DestroyImmediate(b.gameObject());
    d.time(0.8);
    Step();
    EXPECT_EQ(d.state(), PlayState::Playing);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
    d.Stop();
}

}  // namespace
}  // namespace seqtest
