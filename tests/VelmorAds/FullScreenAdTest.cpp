// Interstitials and rewarded videos: show, close and reload; the first loaded object is used; the
// reward runs only for a video watched to the end, once, before the reward log line.
#include <gtest/gtest.h>

#include "VelmorAdsTestSupport.h"

namespace velmortest {
namespace {

TEST_F(VelmorAdsTest, AnInterstitialShowsClosesAndIsReplacedByAFreshLoadedAd) {
    AdsSimulation sim = Fixed();
    sim.interstitialViewTime = 1.0;
    Ads(sim);
    MakeManager({{}, {"inter"}, {}});
    StartAndLoad();
    InterstitialObject& object = *AdManager::arrayOfInititials().at(0);
    ASSERT_TRUE(object.IsLoaded());
    // Keeps the first ad alive, so it can be compared with its replacement and checked for
    // destruction.
    auto shown = object.interstitial;
    AdManager::ShowInterstitial();
    // Checked before any time passes: availability ends with the Show call itself, not with the
    // later opened event.
    EXPECT_FALSE(AdManager::isInterstitialAvailable()) << "a shown ad is used up";
    // The steps follow the ad's life: 0.2 seconds to open, 1.0 to reach the end of the view time
    // and close, then 0.2 for the replacement to load.
    StepSeconds(0.2);
    EXPECT_EQ(Logged("HandleAdOpened event received"), 1u);
    StepSeconds(1.0);
    EXPECT_EQ(Logged("HandleAdClosed event received"), 1u);
    EXPECT_NE(object.interstitial, shown);
    EXPECT_TRUE(shown->destroyed());
    StepSeconds(0.2);
    EXPECT_TRUE(AdManager::isInterstitialAvailable());
    // One load at start and one after the close.
    EXPECT_EQ(Logged("HandleAdLoaded event received"), 2u);
}

TEST_F(VelmorAdsTest, TheFirstLoadedInterstitialInListOrderIsShownAndNoneLoadedIsLogged) {
    Ads();
    // No manager exists yet, so the list is empty and the search ends in the log line.
    AdManager::ShowInterstitial();
    EXPECT_EQ(Logged("Not A single Interstitial Ad Loaded Yet!"), 1u);
    MakeManager({{}, {"", "second"}, {}});  // the first never fills
    StartAndLoad();
    const auto& list = AdManager::arrayOfInititials();
    ASSERT_FALSE(list[0]->IsLoaded());
    ASSERT_TRUE(list[1]->IsLoaded());
    AdManager::ShowInterstitial();
    // list[1] has been used up, so the search passed over the unloaded first entry instead of
    // stopping there.
    EXPECT_FALSE(list[1]->IsLoaded());
    StepSeconds(0.2);
    EXPECT_EQ(Logged("HandleAdOpened event received"), 1u);
}

TEST_F(VelmorAdsTest, AFailedInterstitialShowIsRetriedLikeAFailedLoad) {
    AdsSimulation sim = Fixed();
    sim.showFailureRate = 1.0;
    Ads(sim);
    MakeManager({{}, {"inter"}, {}});
    StartAndLoad();
    InterstitialObject& object = *AdManager::arrayOfInititials().at(0);
    AdManager::ShowInterstitial();
    StepSeconds(0.2);
    EXPECT_EQ(Logged("HandleAdFailedToShow event received with message: The ad failed to show."), 1u);
    // A failed show has to schedule a new request itself, because the used-up ad cannot be shown
    // again and the unit would otherwise stay empty.
    EXPECT_TRUE(object.isRetryPending());
    EXPECT_FALSE(AdManager::isInterstitialAvailable());
    // Long enough for the retry delay to run out and the new request to be answered.
    StepSeconds(10.2);
    EXPECT_TRUE(AdManager::isInterstitialAvailable()) << "the unit is not lost after a failed show";
}

TEST_F(VelmorAdsTest, TheRewardRunsForTheLoadedVideoWatchedToTheEndBeforeTheRewardLine) {
    AdsSimulation sim = Fixed();
    sim.videoDuration = 2.0;
    sim.rewardType = "gems";
    sim.rewardAmount = 2.5;
    sim.duplicateCallbackRate = 1.0;  // every answer arrives twice
    Ads(sim);
    // The empty id keeps the first object from loading, so the callback has to go to the second
    // object, the one whose video is shown.
    MakeManager({{}, {}, {"", "second"}});
    StartAndLoad();
    const auto& list = AdManager::arrayOfRewardedVideo();
    ASSERT_FALSE(list[0]->IsLoaded());
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());
    int rewards = 0;
    // The start value -2 means the callback never ran, while -1 is what LogIndex gives for a line
    // not logged yet. The check for -1 thus proves both that the reward ran and that it came
    // first.
    long lineAtReward = -2;
    AdManager::ShowRewardBasedVideo([&] {
        ++rewards;
        lineAtReward = LogIndex("HandleRewardedAdRewarded");
    });
    // The video lasts 2.0 seconds, so 1.5 falls before its end and the next step, to 2.5, falls
    // after it.
    StepSeconds(1.5);
    EXPECT_EQ(rewards, 0) << "not before the end of the video";
    StepSeconds(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(lineAtReward, -1) << "the reward runs before its log line";
    EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 2.5 gems"), 1u);
    // More time for the duplicated answers and the reload. Neither the reward nor the closed line
    // may appear a second time.
    StepSeconds(2.0);
    EXPECT_EQ(rewards, 1) << "one reward for one video";
    EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1u);
    EXPECT_TRUE(list[1]->IsLoaded()) << "a fresh video after the close";
    EXPECT_FALSE(list[1]->receivedAction) << "the callback is not kept for a later video";
}

TEST_F(VelmorAdsTest, AVideoClosedEarlyOrNotLoadedGrantsNothing) {
    AdsSimulation sim = Fixed();
    sim.closeEarlyRate = 1.0;
    Ads(sim);
    int rewards = 0;
    // Nothing is loaded, so this callback is dropped, not kept: it must not run for the video that
    // loads later.
    AdManager::ShowRewardBasedVideo([&] { ++rewards; });
    EXPECT_EQ(Logged("Not A single rewarded video Ad Loaded Yet!"), 1u);
    MakeManager({{}, {}, {"video"}});
    StartAndLoad();
    RewardedVideoObject& object = *AdManager::arrayOfRewardedVideo().at(0);
    AdManager::ShowRewardBasedVideo([&] { ++rewards; });
    StepSeconds(12);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1u);
    // Closing early clears the stored callback as well, otherwise the next video watched to the
    // end would also pay for this one.
    EXPECT_FALSE(object.receivedAction);
    EXPECT_TRUE(object.IsLoaded());
}

TEST_F(VelmorAdsTest, AVideoFailingToShowDropsItsCallbackAndRetries) {
    AdsSimulation sim = Fixed();
    sim.showFailureRate = 1.0;
    Ads(sim);
    MakeManager({{}, {}, {"video"}});
    StartAndLoad();
    RewardedVideoObject& object = *AdManager::arrayOfRewardedVideo().at(0);
    int rewards = 0;
    AdManager::ShowRewardBasedVideo([&] { ++rewards; });
    StepSeconds(0.2);
    EXPECT_EQ(Logged("HandleRewardedAdFailedToShow event received with message: The ad failed to show."), 1u);
    EXPECT_FALSE(object.receivedAction);
    // The failed show counts as one attempt on the same counter that failed loads use.
    EXPECT_EQ(object.rewardedAdCounter, 1);
    EXPECT_TRUE(object.isRetryPending());
    StepSeconds(10.2);
    EXPECT_TRUE(object.IsLoaded());
    // A successful load sets the counter back to 0, so a later series of failures starts with its
    // full number of retries.
    EXPECT_EQ(object.rewardedAdCounter, 0);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace velmortest
