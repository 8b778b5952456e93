// Retries of interstitials and rewarded videos: 10 seconds of real time apart (also while the game's
// time is stopped), six in a row at most, the count shared by failed loads and failed shows of a
// video, and reset by a successful load.
#include <gtest/gtest.h>

#include <cmath>

#include "VelmorAdsTestSupport.h"

namespace velmortest {
namespace {

// Steps frame by frame and records the real time at which the watched object got a new SDK ad, and
// the real time of each failed load of those ads.
template <class Object, class GetAd>
struct RequestLog {
    std::vector<double> requests;
    std::vector<double> failures;
    const void* current = nullptr;

    void Poll(Object& object, GetAd getAd) {
        auto* ad = getAd(object);
        if (ad && ad != current) {
            current = ad;
            requests.push_back(platform::Time::realtimeSinceStartup());
            ad->OnAdFailedToLoad.Subscribe([this](const platform::ads::AdError&) {
                failures.push_back(platform::Time::realtimeSinceStartup());
            });
        }
    }
};

struct RetryCase {
    bool rewarded;
    float timeScale;
};

class RetryTest : public VelmorAdsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, FailingLoadsAreRequestedSixTimesMoreTenRealSecondsApartThenNeverAgain) {
    const RetryCase c = GetParam();
    AdsSimulation sim = Fixed(0.1);
    sim.fillRate = 0.0;
    Ads(sim);
    platform::Time::timeScale(c.timeScale);
    MakeManager({{},
                 c.rewarded ? std::vector<std::string>{} : std::vector<std::string>{"inter"},
                 c.rewarded ? std::vector<std::string>{"video"} : std::vector<std::string>{}});
    Step();
    StepSeconds(0.2);  // initialization completes, the first request is out

    std::vector<double> requests, failures;
    if (c.rewarded) {
        RewardedVideoObject& object = *AdManager::arrayOfRewardedVideo().at(0);
        auto get = [](RewardedVideoObject& o) { return o.rewardBasedVideo.get(); };
        RequestLog<RewardedVideoObject, decltype(get)> log;
        for (int i = 0; i < 6000; ++i) {  // two minutes
            log.Poll(object, get);
            Step();
        }
        requests = log.requests;
        failures = log.failures;
        EXPECT_EQ(object.rewardedAdCounter, 6);
        EXPECT_FALSE(object.isRetryPending());
    } else {
        InterstitialObject& object = *AdManager::arrayOfInititials().at(0);
        auto get = [](InterstitialObject& o) { return o.interstitial.get(); };
        RequestLog<InterstitialObject, decltype(get)> log;
        for (int i = 0; i < 6000; ++i) {
            log.Poll(object, get);
            Step();
        }
        requests = log.requests;
        failures = log.failures;
        EXPECT_EQ(object.interstitialAdCounter, 6);
        EXPECT_FALSE(object.isRetryPending());
    }
    ASSERT_EQ(requests.size(), 7u) << "the first request and six retries";
    ASSERT_EQ(failures.size(), 7u) << "the seventh failure is only logged";
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const double wait = requests[i] - failures[i - 1];
        EXPECT_GE(wait, 10.0 - 1e-6) << "retry " << i;
        EXPECT_LT(wait, 10.0 + 0.03) << "retry " << i;
    }
    const char* line = c.rewarded ? "HandleRewardedAdFailedToLoad event received with message: No fill."
                                  : "HandleFailedToReceiveAd event received with message: No fill.";
    EXPECT_EQ(Logged(line), 7u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RetryTest,
                         ::testing::Values(RetryCase{false, 1.0f}, RetryCase{false, 0.0f},
                                           RetryCase{true, 1.0f}, RetryCase{true, 0.0f}));

TEST_F(VelmorAdsTest, ASuccessfulLoadResetsTheCountAndFailedShowsShareItWithFailedLoads) {
    AdsSimulation sim = Fixed(0.1);
    sim.showFailureRate = 1.0;
    Ads(sim);
    MakeManager({{}, {}, {"video"}});
    StartAndLoad();
    RewardedVideoObject& object = *AdManager::arrayOfRewardedVideo().at(0);
    ASSERT_TRUE(object.IsLoaded());
    EXPECT_EQ(object.rewardedAdCounter, 0);

    // At the limit: a failed show still retries once more (the count runs 0 to 5 inclusive)...
    object.rewardedAdCounter = 5;
    AdManager::ShowRewardBasedVideo([] {});
    StepSeconds(0.2);
    EXPECT_TRUE(object.isRetryPending());
    EXPECT_EQ(object.rewardedAdCounter, 6);

    // ...then the load fails too: past the limit, only logged.
    AdsSimulation noFill = sim;
    noFill.fillRate = 0.0;
    ads().simulation(noFill);
    StepSeconds(10.2);
    EXPECT_FALSE(object.IsLoaded());
    EXPECT_FALSE(object.isRetryPending());
    EXPECT_EQ(object.rewardedAdCounter, 6);
    StepSeconds(30);
    EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad"), 1u);

    // A load that succeeds (here asked for directly) resets the count.
    ads().simulation(sim);
    object.RequestRewardBasedVideo();
    StepSeconds(0.2);
    EXPECT_TRUE(object.IsLoaded());
    EXPECT_EQ(object.rewardedAdCounter, 0);
}

TEST_F(VelmorAdsTest, AnAdObjectDestroyedWithARetryPendingNeverRequestsAgain) {
    AdsSimulation sim = Fixed(0.1);
    sim.fillRate = 0.0;
    sim.callbackAfterDestroyRate = 1.0;
    Ads(sim);
    auto object = std::make_unique<InterstitialObject>();
    object->SetAdvertisementIDTo("inter");
    object->RequestInterstitial();
    StepSeconds(0.2);
    ASSERT_TRUE(object->isRetryPending());
    auto ad = object->interstitial;
    object.reset();
    EXPECT_TRUE(ad->destroyed());
    StepSeconds(15);
    EXPECT_EQ(Logged("HandleFailedToReceiveAd"), 1u) << "no stray answer, no retry";
    EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

}  // namespace
}  // namespace velmortest
