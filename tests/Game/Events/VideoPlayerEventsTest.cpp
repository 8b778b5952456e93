// VideoPlayerEvents: relays the start and end of the video player on its object while enabled.
#include <gtest/gtest.h>

#include "Game/Events/VideoPlayerEvents.h"
#include "TimedEventsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/video/Video.h"

namespace gametest {
namespace {

using Game::Events::VideoPlayerEvents;
using platform::VideoPlayer;

// Frames last 0.25 s and the clip 0.5 s, so one pass of the clip takes two frames; the frame
// counts in the tests are worked out from these two numbers.
class VideoPlayerEventsTest : public TimedEventsTest {
protected:
    VideoPlayerEventsTest() {
        engine().AddSystem<platform::VideoSystem>();
        frameTime(0.25);
        clip = &engine().CreateAsset<platform::VideoClip>();
        clip->length(0.5);
    }

    // An object with a player of `clip` (not playing on its own) and a relay.
    VideoPlayerEvents& MakeScreen() {
        platform::GameObject& go = CreateObject("screen");
        // The object stays inactive while it is put together, so that playOnAwake, the clip and
        // both listeners are in place before activation sets anything going.
        go.SetActive(false);
        VideoPlayer& player = go.AddComponent<VideoPlayer>();
        player.playOnAwake(false);
        player.clip(*clip);
        VideoPlayerEvents& relay = go.AddComponent<VideoPlayerEvents>();
        Hear(relay.onVideoStart, "start");
        Hear(relay.onVideoFinished, "finished");
        go.SetActive(true);
        return relay;
    }

    platform::VideoClip* clip = nullptr;
};

TEST_F(VideoPlayerEventsTest, PreparesOnCreationAndRelaysEachStartAndEnd) {
    VideoPlayerEvents& relay = MakeScreen();
    VideoPlayer* player = relay.videoPlayer();
    ASSERT_EQ(player, relay.gameObject().GetComponent<VideoPlayer>());
    Step();
    EXPECT_TRUE(player->isPrepared()) << "asked to prepare when created";

    player->Play();
    EXPECT_EQ(Take(), Strings{"start"}) << "prepared: playback starts at once";
    Step();
    player->Pause();
    player->Play();  // a resume is a start too
    // One frame was played before the pause, so the remaining 0.25 s ends in the first of these
    // three frames; the other two show that the end is not reported again.
    Step(3);
    EXPECT_EQ(Take(), (Strings{"start", "finished"}));

    player->isLooping(true);
    player->Play();
    // Four frames of 0.25 s make 1 s, which is two passes of the 0.5 s clip and hence two ends
    // after a single start.
    Step(4);
    EXPECT_EQ(Take(), (Strings{"start", "finished", "finished"})) << "every loop ends the clip once";
}

TEST_F(VideoPlayerEventsTest, RelaysOnlyWhileEnabled) {
    VideoPlayerEvents& relay = MakeScreen();
    VideoPlayer* player = relay.videoPlayer();
    relay.enabled(false);
    player->Play();
    Step(4);
    EXPECT_TRUE(Take().empty());
    // The relay takes its listener off the player while disabled, rather than staying subscribed
    // and dropping the call.
    EXPECT_EQ(player->started.count(), 0u);

    relay.enabled(true);
    // Enabling twice must not subscribe twice, or the one Play below would be heard as two starts.
    relay.enabled(true);
    player->Play();
    EXPECT_EQ(Take(), Strings{"start"}) << "subscribed once";
}

TEST_F(VideoPlayerEventsTest, AnObjectWithoutAPlayerGetsOne) {
    platform::GameObject& go = CreateObject("bare");
    VideoPlayerEvents& relay = go.AddComponent<VideoPlayerEvents>();
    ASSERT_NE(relay.videoPlayer(), nullptr);
    EXPECT_EQ(relay.videoPlayer(), go.GetComponent<VideoPlayer>());
    EXPECT_EQ(log().Count(platform::LogLevel::Warning), 1u);
    Step();
    relay.enabled(false);
    relay.enabled(true);
}

TEST_F(VideoPlayerEventsTest, ThePlayerMayGoFirst) {
    VideoPlayerEvents& relay = MakeScreen();
    // With the player destroyed before the relay, the relay reads it as null, and switching the
    // relay off and on has to cope with nothing to unsubscribe from or subscribe to.
    platform::DestroyImmediate(*relay.videoPlayer());
    EXPECT_EQ(relay.videoPlayer(), nullptr);
    relay.enabled(false);
    relay.enabled(true);
    Step();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace gametest
