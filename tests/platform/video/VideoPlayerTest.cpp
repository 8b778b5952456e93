/*
 * Drives video players frame by frame and checks their clock, their state and the order of the
 * events they raise. MakePlayer builds a clip and a player and hooks up listeners that append to
 * one shared list. Tests then call the player, advance time with Step and read the list through
 * Take, which also empties it, so each check sees only what happened since the last one. Events
 * raised inside a call such as Play can be told from those raised by a frame by checking before
 * the next Step.
 */
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/video/Video.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

// A player on its own object with a clip, recording its events as "prepared", "started", "end".
class VideoPlayerTest : public EngineTest {
protected:
    // A quarter second is exact in binary, so sums such as 0.75 can be compared without a
    // tolerance.
    VideoPlayerTest() { frameTime(0.25); }

    // Each call creates a new clip and points clip_ at it, so clip_ refers to the clip of the
    // latest player only.
    VideoPlayer& MakePlayer(double length, bool playOnAwake = false) {
        clip_ = &engine().CreateAsset<VideoClip>();
        clip_->length(length);
        auto& object = CreateObject("screen");
        auto& player = object.AddComponent<VideoPlayer>();
        player.playOnAwake(playOnAwake);
        player.clip(*clip_);
        Record(player);
        return player;
    }
    // The time is read inside the callback, so an entry shows the player's clock at the moment of
    // the event, not at the end of the frame.
    void Record(VideoPlayer& player) {
        player.prepareCompleted.Subscribe([this](VideoPlayer&) { events.push_back("prepared"); });
        player.started.Subscribe(
            [this](VideoPlayer& p) { events.push_back("started@" + Seconds(p.time())); });
        player.loopPointReached.Subscribe(
            [this](VideoPlayer& p) { events.push_back("end@" + Seconds(p.time())); });
    }
    // Rounds to the nearest hundredth and always prints two decimals, so tiny floating-point
    // errors do not change the text. For 0.05 the value 5.5 is cut to 5, giving "0", "." , "0" and
    // "5". It is meant for times of zero or more.
    static std::string Seconds(double t) {
        const auto hundredths = static_cast<long>(t * 100.0 + 0.5);
        return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
               std::to_string(hundredths % 10);
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    VideoClip* clip_ = nullptr;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PrepareThenPlayRaisesPreparedStartedAndOneEndOfClip) {
    VideoPlayer& player = MakePlayer(1.0);
    player.Prepare();
    EXPECT_FALSE(player.isPrepared());  // never inside the call
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(Take(), std::vector<std::string>{"prepared"});
    Step();  // prepared but not playing: time stays
    EXPECT_EQ(player.time(), 0.0);

    player.Play();
    EXPECT_TRUE(player.isPlaying());
    // The player is already prepared, so Play raises started within the call, before any Step.
    EXPECT_EQ(Take(), std::vector<std::string>{"started@0.00"});
    Step(3);
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
    EXPECT_TRUE(Take().empty());
    // The fourth quarter second brings the clock to the clip's length of 1.0.
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"end@1.00"});
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 1.0);  // stays on the last frame
    Step(3);
    EXPECT_TRUE(Take().empty());

    player.Play();  // after the end: from the start
    EXPECT_EQ(Take(), std::vector<std::string>{"started@0.00"});
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndStartsWhenReady) {
    VideoPlayer& player = MakePlayer(1.0);
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(Take().empty());
    Step();
    // Both events come from the same frame, prepared first, because the pending play can begin
    // only once preparation is done.
    EXPECT_EQ(Take(), (std::vector<std::string>{"prepared", "started@0.00"}));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);  // time runs from the next frame
    Step();
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
}

TEST_F(VideoPlayerTest, ALoopingClipWrapsAndGoesOn) {
    // The length is not a multiple of the frame time, so a wrap leaves a remainder that must be
    // carried over instead of being reset to 0.
    VideoPlayer& player = MakePlayer(0.6);
    player.isLooping(true);
    player.Play();
    Step();  // prepared and started
    Take();
    Step(2);
    EXPECT_TRUE(Take().empty());
    Step();  // 0.75 -> 0.15
    // The event is raised after the wrap, so listeners read 0.75 - 0.6 = 0.15 and not the clip's
    // length.
    EXPECT_EQ(Take(), std::vector<std::string>{"end@0.15"});
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.15, 1e-9);
    Step(2);  // 0.40, 0.65 -> 0.05
    EXPECT_EQ(Take(), std::vector<std::string>{"end@0.05"});
}

TEST_F(VideoPlayerTest, TimeFollowsTheUpdateModeAndPreparationUsesRealTime) {
    struct Case {
        VideoTimeUpdateMode mode;
        double expected;  // after two frames at time scale 0
    };
    for (const Case c :
         {Case{VideoTimeUpdateMode::GameTime, 0.0}, Case{VideoTimeUpdateMode::UnscaledGameTime, 0.5}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The pause is in place before the player exists, so preparation too runs entirely at time
        // scale 0.
        Time::timeScale(0.0f);
        VideoPlayer& player = MakePlayer(10.0);
        player.timeUpdateMode(c.mode);
        player.Play();
        Step();
        EXPECT_TRUE(player.isPlaying());  // preparing is real time: done despite the pause
        Step(2);
        // Two frames add 2 x 0.25 = 0.5 in unscaled time and nothing in game time.
        EXPECT_DOUBLE_EQ(player.time(), c.expected);
        Time::timeScale(1.0f);
        Step();
        EXPECT_DOUBLE_EQ(player.time(), c.expected + 0.25);
        player.playbackSpeed(2.0f);
        Step();
        // At double speed one frame adds 0.5 to the 0.25 gained in the frame before.
        EXPECT_DOUBLE_EQ(player.time(), c.expected + 0.75);
    }
}

TEST_F(VideoPlayerTest, PauseKeepsTheTimeAndStopRewindsAndUnprepares) {
    VideoPlayer& player = MakePlayer(5.0);
    player.Play();
    // The first frame prepares and starts the player, so only the other two advance the clock, to
    // 0.5.
    Step(3);
    Take();
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    Step(2);
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
    player.Play();  // resuming starts again
    EXPECT_EQ(Take(), std::vector<std::string>{"started@0.50"});
    Step();
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.time(), 0.0);

    // A pause while a play waits for preparation leaves the player prepared and paused.
    player.Play();
    player.Pause();
    Step();
    // The list was last emptied at the resume, so this also shows that Stop raises no event and
    // that the pause cancelled the waiting start.
    EXPECT_EQ(Take(), std::vector<std::string>{"prepared"});
    EXPECT_TRUE(player.isPrepared());
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ListenersMayRestartOrStopFromTheEndOfClip) {
    VideoPlayer& player = MakePlayer(0.5);
    int ends = 0;
    // This listener is added after the recording one, and the list expected below has each end
    // before the start that the restart raises.
    player.loopPointReached.Subscribe([&](VideoPlayer& p) {
        if (++ends == 1)
            p.Play();  // restart once from the end
        else
            p.Stop();
    });
    player.Play();
    Step(3);  // start, 0.25, 0.5 -> end, restarted
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.isPlaying());
    // The restart happens during the frame that ended the clip, and the new run gets no time from
    // that frame.
    EXPECT_EQ(player.time(), 0.0);
    Step(2);
    EXPECT_EQ(ends, 2);
    // Stop was called from inside the event, so the player must not overwrite that state once its
    // listeners return.
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"prepared", "started@0.00", "end@0.50", "started@0.00", "end@0.50"}));
}

TEST_F(VideoPlayerTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    auto& clip = engine().CreateAsset<VideoClip>();
    clip.length(2.0);
    auto& object = CreateObject("intro");
    // Keeping the object inactive lets the clip and the listeners be set before the player is
    // enabled. playOnAwake is not touched, so the test depends on it being on by default.
    object.SetActive(false);
    auto& player = object.AddComponent<VideoPlayer>();
    player.clip(clip);
    Record(player);
    object.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"prepared", "started@0.00"}));
    Step();
    player.enabled(false);
    // Disabling takes effect within the call, with no Step in between.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
}

TEST_F(VideoPlayerTest, TheBackendSetsThePreparationTimeAndFramesFollowTheFrameRate) {
    // This backend needs 0.5 seconds to prepare, which is two frames of 0.25. It is set up before
    // the player is made.
    engine().AddSystem<VideoSystem>(std::make_unique<NullVideoBackend>(0.5));
    VideoPlayer& player = MakePlayer(2.0);
    clip_->frameRate(30.0);
    player.Prepare();
    Step();
    EXPECT_FALSE(player.isPrepared());
    Step();
    EXPECT_TRUE(player.isPrepared());
    player.time(0.5);
    EXPECT_EQ(player.frame(), 15);
    player.time(99.0);  // seeking is clamped to the clip
    EXPECT_DOUBLE_EQ(player.time(), 2.0);
    // Two seconds at 30 frames per second hold frames 0 to 59, so the very end reports 59 and not
    // 60.
    EXPECT_EQ(player.frame(), 59);
}

TEST_F(VideoPlayerTest, WithoutAClipNothingHappensAndAZeroLengthClipEndsAtOnce) {
    auto& object = CreateObject("empty");
    auto& player = object.AddComponent<VideoPlayer>();
    Record(player);
    player.Prepare();
    player.Play();
    Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(player.isPrepared());

    VideoPlayer& zero = MakePlayer(0.0);
    zero.Play();
    Step(2);
    // A clip without length still goes through the full sequence, so code that waits for the end
    // is not left hanging.
    EXPECT_EQ(Take(), (std::vector<std::string>{"prepared", "started@0.00", "end@0.00"}));
    EXPECT_FALSE(zero.isPlaying());
}

// Registration needs no engine, so this is a plain test with a registry of its own.
TEST(VideoRegistrationTest, ClipAndPlayerAreRegisteredWithBindableOperations) {
    TypeRegistry registry;
    RegisterVideoTypes(registry);
    const TypeInfo* player = registry.Find("VideoPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->menuPath, "Video/Video Player");
    EXPECT_EQ(player->kind, TypeKind::Behaviour);
    EXPECT_FALSE(player->isAbstract());
    for (const char* method : {"Prepare", "Play", "Pause", "Stop"})
        EXPECT_NE(player->FindMethod(method, ArgKind::None), nullptr) << method;
    const TypeInfo* clip = registry.Find("VideoClip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind, TypeKind::DataAsset);
}

}  // namespace
}  // namespace platform::testing
