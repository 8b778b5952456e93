// A playing director allocates nothing per frame once warm: every kind of track, looping, so the
// tracks that act at clip starts act again on every pass.
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/platform/sequencer/SequencerTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace seqtest {
namespace {

using SequencerAllocationTest = SequencerTest;

// Binds one target for each kind of track that needs one, loops the cutscene until it is warm,
// then compares the allocation count before and after 30 more frames.
TEST_F(SequencerAllocationTest, WarmPlaybackOfEveryTrackKindDoesNotAllocate) {
    // With a counter that is not live, the zero expected below would prove nothing.
    ASSERT_TRUE(platform::testing::AllocationCounterIsLive());
    CutsceneAsset& cutscene = MakeCutscene(1.0f);
    AddTrack(cutscene.tweenTracks(), "Drone", {MakeClip<TweenClip>(0, 0.5f, Ease::EaseInOut)});
    AddTrack(cutscene.lightTracks(), "Sun", {MakeClip<LightClip>(0, 0.5f), MakeClip<LightClip>(0.6f, 0.2f)});
    AddTrack(cutscene.fadeTracks(), "Curtain", {MakeClip<FadeClip>(0.2f, 0.5f)});
    // Text, agent and signal clips have zero length: they act when their start is passed, and so
    // once again on each loop.
    TextClip a = MakeClip<TextClip>(0.1f, 0);
    a.text = "Sector 7";
    TextClip b = MakeClip<TextClip>(0.5f, 0);
    b.text = "Hold the line";
    AddTrack(cutscene.textTracks(), "Caption", {a, b});
    AddTrack(cutscene.agentTracks(), "Squad", {MakeClip<AgentDestinationClip>(0.3f, 0)});
    TimeDilationClip slow = MakeClip<TimeDilationClip>(0.4f, 0.2f);
    // Time dilation and signal tracks get no binding name, as they drive no bound object.
    AddTrack(cutscene.timeDilationTracks(), "", {slow});
    AddTrack(cutscene.videoTracks(), "Screen", {MakeClip<VideoTrackClip>(0.3f, 0.4f)});
    SignalClip ping = MakeClip<SignalClip>(0.45f, 0);
    ping.signal = "ping";
    AddTrack(cutscene.signalTracks(), "", {ping});

    GameObject& drone = CreateObject("Drone");
    auto& sun = CreateObject("Sun").AddComponent<Light>();
    auto& curtain = CreateObject("Curtain").AddComponent<CanvasGroup>();
    auto& caption = CreateObject("Caption").AddComponent<Text>();
    auto& squad = CreateObject("Squad").AddComponent<NavMeshAgent>();
    auto& clip = engine().CreateAsset<VideoClip>();
    clip.length(2.0);
    auto& screen = CreateObject("Screen").AddComponent<VideoPlayer>();
    // Leaves starting the video to the director's track.
    screen.playOnAwake(false);
    screen.clip(&clip);
    PlayableDirector& d = MakeDirector(cutscene, DirectorWrapMode::Loop);
    // The time dilation clip changes the game's time scale; on unscaled time the director keeps
    // its pace, which the ping count relies on.
    d.timeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    d.SetGenericBinding("Drone", &drone);
    d.SetGenericBinding("Sun", &sun);
    d.SetGenericBinding("Curtain", &curtain);
    d.SetGenericBinding("Caption", &caption);
    d.SetGenericBinding("Squad", &squad);
    d.SetGenericBinding("Screen", &screen);
    int pings = 0;
    d.signalRaised.Subscribe([&](PlayableDirector&, std::string_view) { ++pings; });

    d.Play();
    Step(15);  // one and a half passes
    const std::uint64_t before = platform::testing::AllocationCount();
    Step(30);
    // Taken before the expectations run, so whatever the test macros allocate is not counted.
    const std::uint64_t allocations = platform::testing::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    // 45 frames of 0.1 s pass the signal at 0.45, 1.45, 2.45, 3.45 and 4.45 s.
    EXPECT_EQ(pings, 5);  // 4.5 s of looping a 1 s cutscene
    d.Stop();
}

}  // namespace
}  // namespace seqtest
