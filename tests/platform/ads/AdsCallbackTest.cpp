// The simulated SDK answers on its own thread; the game sees each answer on the main thread, alone,
// in the frame its real-time latency falls due.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;

// Drives the game-facing ad objects against a simulated SDK and judges them by the lines a
// recorder notes from their callbacks. Each test sets up an AdsSimulation, installs it through
// Ads, requests ads and then steps the engine far enough for the answers to fall due. Rates are
// set to 0 or 1 so that an outcome is certain, and latency is fixed so that a test can look just
// before and just after it.
TEST_F(AdsTest, InitializationCompletesOnceWithTheAdapterMapAndConsentIsRecorded) {
    AdsSimulation sim = Fixed(0.1);
    sim.adapters = {{"A", AdapterState::Ready}, {"B", AdapterState::NotReady}};
    sim.duplicateCallbackRate = 1.0;
    AdsSystem& ads = Ads(sim);
    int calls = 0;
    InitializationStatus seen;
    MobileAds::Initialize([&](const InitializationStatus& s) {
        rec.Note("init");
        ++calls;
        seen = s;
    });
    // The latency is 0.1 s, so 0.06 s is too early; the next 0.1 s brings the total to 0.16 s and
    // the answer is due.
    StepSeconds(0.06);
    EXPECT_EQ(calls, 0) << "not before its latency";
    StepSeconds(0.1);
    // Extra frames after the first answer, giving a repeated one time to show up.
    Step(5);
    EXPECT_EQ(calls, 1) << "a duplicated completion is not delivered twice";
    EXPECT_EQ(seen.adapterStatusMap.at("A"), AdapterState::Ready);
    EXPECT_EQ(seen.adapterStatusMap.at("B"), AdapterState::NotReady);
    EXPECT_EQ(rec.offThread, 0);
    EXPECT_NE(ads.sdkThreadId(), std::this_thread::get_id()) << "the SDK runs a thread of its own";

    // Consent is optional: having no value means it was never set, which differs from a refusal.
    EXPECT_FALSE(MediatedNetworkAdapter::consent().has_value());
    MediatedNetworkAdapter::SetConsent(true);
    EXPECT_EQ(MediatedNetworkAdapter::consent(), true);
    EXPECT_EQ(ads.mediatedConsentCalls(), 1);
}

TEST_F(AdsTest, FullScreenAdsLoadShowAndCloseAndRewardOnlyWhenWatchedToTheEnd) {
    AdsSimulation sim = Fixed(0.1);
    sim.videoDuration = 1.0;
    sim.interstitialViewTime = 0.5;
    Ads(sim);
    auto inter = InterstitialAd::Create("inter-1");
    auto video = RewardedAd::Create("video-1");
    rec.Watch(*inter, "inter");
    rec.Watch(*video, "video");
    const AdRequest npa = AdRequest::Builder().AddExtra("npa", "1").Build();
    inter->Load(npa);
    video->Load(AdRequest{});
    EXPECT_FALSE(inter->IsLoaded()) << "never answered synchronously";
    StepSeconds(0.15);
    EXPECT_TRUE(inter->IsLoaded());
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(inter->lastRequest().GetExtra("npa"), "1");
    inter->Show();
    video->Show();
    // The loaded state is gone as soon as Show returns, before any frame has run.
    EXPECT_FALSE(video->IsLoaded()) << "an ad shows once";
    // Long enough for the 1.0 s video and the 0.5 s interstitial together with the latency of
    // their callbacks.
    StepSeconds(2.0);
    EXPECT_EQ(rec.Count("inter opening"), 1);
    EXPECT_EQ(rec.Count("inter closed"), 1);
    EXPECT_EQ(rec.Count("video reward coins"), 1);
    EXPECT_EQ(rec.Count("video closed"), 1);
    // Reward before close.
    std::vector<std::string> order;
    // Each recorded line has a prefix ending at its first space; cutting it off leaves the event
    // text, so only the order is compared.
    for (auto& l : rec.lines)
        if (l.find("video") != std::string::npos) order.push_back(l.substr(l.find(' ') + 1));
    EXPECT_THAT(order, ElementsAre("video loaded", "video opening", "video reward coins", "video closed"));

    video->Show();
    StepSeconds(0.2);
    EXPECT_EQ(rec.Count("video failed to show The ad is not ready"), 1) << "showing again without a load";

    // A second Show while the video plays is refused and leaves the running show alone.
    video->Load(AdRequest{});
    StepSeconds(0.15);
    video->Show();
    // At 0.3 s the 1.0 s video is still running, so the next Show meets an ad that is already on
    // screen.
    StepSeconds(0.3);
    video->Show();
    StepSeconds(2.0);
    // One refusal comes from the Show without a load above, the other from the Show during
    // playback.
    EXPECT_EQ(rec.Count("video failed to show The ad is not ready"), 2);
    EXPECT_EQ(rec.Count("video reward coins"), 2) << "the running show still rewards";
    EXPECT_EQ(rec.Count("video closed"), 2);
    EXPECT_EQ(rec.offThread, 0);
    EXPECT_EQ(rec.overlapping, 0);
}

// Each row changes one failure setting on the same baseline and names one text that must be
// recorded and one that must not. Count accepts part of a line: "video reward" matches "video
// reward coins".
TEST_F(AdsTest, EachFailureModeReportsItsError) {
    struct Case {
        const char* what;
        void (*configure)(AdsSimulation&);
        const char* expected;  // a line the recorder must hold
        const char* absent;    // one it must not
    };
    const Case cases[] = {
        {"network error", [](AdsSimulation& s) { s.networkErrorRate = 1.0; }, "video failed Network error.",
         "loaded"},
        {"no fill", [](AdsSimulation& s) { s.fillRate = 0.0; }, "video failed No fill.", "loaded"},
        {"show fails", [](AdsSimulation& s) { s.showFailureRate = 1.0; },
         "video failed to show The ad failed to show.", "reward"},
        {"closed early", [](AdsSimulation& s) { s.closeEarlyRate = 1.0; }, "video closed", "reward"},
        {"late",
         [](AdsSimulation& s) {
             s.lateCallbackRate = 1.0;
             s.lateCallbackDelay = 0.5;
         },
         "video reward", "failed"},
    };
    for (const Case& c : cases) {
        // Every row gets its own engine, ads system and recorder, so no answer or setting carries
        // over from the row before.
        platform::testing::TestEngine t;
        AdsSimulation sim = Fixed(0.1);
        sim.videoDuration = 0.5;
        c.configure(sim);
        t.engine().AddSystem<AdsSystem>(sim);
        Recorder r;
        auto video = RewardedAd::Create("video");
        r.Watch(*video, "video");
        video->Load(AdRequest{});
        t.StepSeconds(0.2);
        // Only the late row has "failed" as its absent text, so this picks it out. Its answer is
        // due at 0.1 + 0.5 = 0.6 s: still missing at 0.2 s, and present after another 0.6 s.
        if (c.absent == std::string("failed")) {
            EXPECT_FALSE(video->IsLoaded()) << "late: not yet after the normal latency";
            t.StepSeconds(0.6);
        }
        // Compares two conditions: the load must be missing in exactly those rows that list
        // "loaded" as absent, the network error and no fill.
        EXPECT_EQ(r.Count("video loaded") == 0, std::string(c.absent) == "loaded") << c.what;
        // Also called in rows whose load failed; the refusal that follows contains neither their
        // expected text nor "loaded".
        video->Show();
        t.StepSeconds(3.0);
        EXPECT_GE(r.Count(c.expected), 1) << c.what;
        EXPECT_EQ(r.Count(c.absent), 0) << c.what;
    }
}

// Create accepts the bad values and still returns an object; the mistake is reported through the
// failure callback once a load is requested.
TEST_F(AdsTest, BadUnitIdsAndBannerPositionsFailTheLoadClearly) {
    Ads(Fixed(0.1));
    auto noId = InterstitialAd::Create("");
    // The cast forces a position code outside the named ones, and the error text must repeat that
    // code.
    auto badPosition = BannerView::Create("banner", AdSize::Banner(), static_cast<AdPosition>(42));
    // This overload takes x and y coordinates: -5 becomes 0 and 30 is kept.
    auto custom = BannerView::Create("banner", AdSize::MediumRectangle(), -5, 30);
    rec.Watch(*noId, "noId");
    rec.Watch(*badPosition, "bad");
    rec.Watch(*custom, "custom");
    noId->Load(AdRequest{});
    badPosition->LoadAd(AdRequest{});
    custom->LoadAd(AdRequest{});
    StepSeconds(0.2);
    EXPECT_EQ(rec.Count("noId failed Invalid request: the ad unit id is empty."), 1);
    EXPECT_EQ(rec.Count("bad failed Invalid request: banner position code 42 is out of range"), 1);
    EXPECT_EQ(rec.Count("custom loaded"), 1);
    EXPECT_EQ(custom->x(), 0) << "negative coordinates clamp";
    EXPECT_EQ(custom->y(), 30);
    custom->Show();
    EXPECT_TRUE(custom->isVisible());
    custom->Hide();
    EXPECT_FALSE(custom->isVisible());
}

TEST_F(AdsTest, LatencyRunsOnRealTimeWhileTheGameIsPaused) {
    Ads(Fixed(0.5));
    // A time scale of zero stops scaled game time, so the load can only finish if its latency is
    // counted in real time.
    platform::Time::timeScale(0.0f);
    auto inter = InterstitialAd::Create("inter");
    inter->Load(AdRequest{});
    StepSeconds(0.6);
    EXPECT_TRUE(inter->IsLoaded());
}

TEST_F(AdsTest, BannerTapsOpenAndCloseTheBanner) {
    AdsSimulation sim = Fixed(0.1);
    sim.bannerClickRate = 1.0;
    sim.bannerClickDuration = 0.3;
    Ads(sim);
    auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom);
    rec.Watch(*banner, "banner");
    banner->LoadAd(AdRequest{});
    // One second covers the 0.1 s load latency, the tap and the 0.3 s the banner stays open.
    StepSeconds(1.0);
    // Loading, opening and closing give one line each, so a fourth would mean a repeated or
    // unexpected callback.
    EXPECT_THAT(rec.lines.size(), 3u);
    EXPECT_EQ(rec.Count("banner closed"), 1);
    EXPECT_FALSE(banner->IsLoaded()) << "a closed banner is no longer loaded";
}

}  // namespace
}  // namespace adstest
