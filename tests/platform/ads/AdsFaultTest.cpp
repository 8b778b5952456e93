// Faults of the callback channel: answers for destroyed ads, duplicated answers, handlers that destroy
// or release their own ad, and runs that reproduce with a seed.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

namespace adstest {
namespace {

// Puts the path from the SDK to the game under stress and checks that answers which no longer
// apply are discarded before a handler sees them. An answer stops applying when its ad is
// destroyed or released, when it was delivered already, or when a newer load has replaced the one
// it belongs to. The tests compare recorded lines with the system's drop counters, and the last
// one replays a mixed script to show that a seed fixes the whole run.
TEST_F(AdsTest, AnswersForDestroyedAdsAreDropped) {
    AdsSimulation sim = Fixed(0.2);
    sim.callbackAfterDestroyRate = 1.0;
    AdsSystem& ads = Ads(sim);
    auto inter = InterstitialAd::Create("inter");
    auto released = RewardedAd::Create("video");
    rec.Watch(*inter, "inter");
    rec.Watch(*released, "video");
    inter->Load(AdRequest{});
    released->Load(AdRequest{});
    // One frame passes with both loads under way, well short of their 0.2 s latency, so the ads go
    // away while answers are pending.
    Step();
    inter->Destroy();
    released.reset();  // dropping the last reference destroys it too
    StepSeconds(1.0);
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_GE(ads.stats().droppedDestroyed, 3u) << "two loads and a stray answer after the destroy";
    EXPECT_FALSE(inter->IsLoaded());
    inter->Load(AdRequest{});  // a destroyed ad does nothing
    StepSeconds(0.5);
    EXPECT_TRUE(rec.lines.empty());
}

TEST_F(AdsTest, AHandlerMayDestroyOrReleaseItsOwnAd) {
    AdsSimulation sim = Fixed(0.1);
    sim.videoDuration = 0.2;
    Ads(sim);
    std::shared_ptr<RewardedAd> video = RewardedAd::Create("video");
    int laterHandler = 0;
    // Show is called from inside the loaded callback, so the ad must already count as loaded when
    // its handlers run.
    video->OnAdLoaded.Subscribe([&] {
        rec.Note("loaded");
        video->Show();
    });
    video->OnAdClosed.Subscribe([&] {
        rec.Note("closed");
        // The ad layer makes a fresh ad on close: the old one is released inside its own callback.
        video->Destroy();
        // The handlers capture the variable by reference, so from here on video names the new ad,
        // which has no handlers. The destroyed() check at the end looks at that new ad.
        video = RewardedAd::Create("video");
    });
    // Subscribed after the handler that destroys the ad, so it would be next in line when the ad
    // closes.
    video->OnAdClosed.Subscribe([&] { ++laterHandler; });
    video->Load(AdRequest{});
    StepSeconds(1.0);
    EXPECT_EQ(rec.Count("closed"), 1);
    EXPECT_EQ(laterHandler, 0) << "no handler runs for an ad destroyed during the callback";
    EXPECT_FALSE(video->destroyed());
}

TEST_F(AdsTest, DuplicatedAnswersReachTheGameOnce) {
    AdsSimulation sim = Fixed(0.1);
    sim.duplicateCallbackRate = 1.0;
    // The repeated load answer is due at 0.1 + 0.3 = 0.4 s, inside the 0.5 s step before Show.
    sim.duplicateDelay = 0.3;
    sim.videoDuration = 0.5;
    AdsSystem& ads = Ads(sim);
    auto video = RewardedAd::Create("video");
    rec.Watch(*video, "video");
    video->Load(AdRequest{});
    StepSeconds(0.5);
    video->Show();
    StepSeconds(2.0);
    EXPECT_EQ(rec.Count("video loaded"), 1);
    EXPECT_EQ(rec.Count("video opening"), 1);
    EXPECT_EQ(rec.Count("video reward"), 1);
    EXPECT_EQ(rec.Count("video closed"), 1);
    // One repeat each for the loaded, opening, reward and closed answers.
    EXPECT_EQ(ads.stats().droppedRepeated, 4u);
}

TEST_F(AdsTest, AnswersToAnEarlierLoadAreDropped) {
    AdsSimulation sim;
    // Latency spread between 0.1 and 0.9 s lets the answers to the five loads arrive in a
    // different order from the requests.
    sim.minLatency = 0.1;
    sim.maxLatency = 0.9;
    sim.seed = 3;
    Ads(sim);
    auto inter = InterstitialAd::Create("inter");
    rec.Watch(*inter, "inter");
    for (int i = 0; i < 5; ++i) inter->Load(AdRequest{});
    // Longer than the greatest latency, so all five answers have had time to arrive.
    StepSeconds(2.0);
    EXPECT_EQ(rec.Count("inter loaded"), 1) << "only the latest load answers";
}

// A busy script of ads under every fault, recorded frame by frame.
std::vector<std::string> Script(std::uint64_t seed) {
    platform::testing::TestEngine t(1.0 / 30);
    AdsSimulation sim;
    sim.seed = seed;
    sim.fillRate = 0.7;
    sim.networkErrorRate = 0.1;
    sim.showFailureRate = 0.2;
    sim.closeEarlyRate = 0.3;
    sim.lateCallbackRate = 0.2;
    sim.duplicateCallbackRate = 0.2;
    sim.videoDuration = 1.0;
    sim.interstitialViewTime = 0.5;
    t.engine().AddSystem<AdsSystem>(sim);
    Recorder r;
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 4; ++i) {
        ads.push_back(RewardedAd::Create("video-" + std::to_string(i)));
        r.Watch(*ads.back(), "v" + std::to_string(i));
    }
    // 600 frames at 1/30 s make 20 s. Loads are requested on frames 0, 45 and so on up to 585,
    // which is 14 rounds for four ads, or 56 requests.
    for (int frame = 0; frame < 600; ++frame) {
        for (auto& ad : ads) {
            if (ad->IsLoaded() && frame % 7 == 0) ad->Show();
            if (frame % 45 == 0) ad->Load(AdRequest{});
        }
        t.Step();
    }
    return r.lines;
}

TEST_F(AdsTest, TheSameSeedGivesTheSameCallbacksInTheSameFrames) {
    const auto a = Script(11);
    const auto b = Script(11);
    // Guards the comparison below, which two empty recordings would also pass.
    EXPECT_GT(a.size(), 50u);
    EXPECT_EQ(a, b);
    // A different seed must change the recording; otherwise the equality above could hold without
    // the seed having any effect.
    EXPECT_NE(a, Script(12));
}

}  // namespace
}  // namespace adstest
