// Banners: a new view starts hidden, the first configured banner of a size and position is the one
// shown and hidden, failed loads are logged and not retried, and a view is never left on screen.
#include <gtest/gtest.h>

#include "VelmorAdsTestSupport.h"

namespace velmortest {
namespace {

TEST_F(VelmorAdsTest, BannersStartHiddenAndTheFirstMatchOfSizeAndPositionIsShownAndHidden) {
    Ads();
    // Each entry differs from the first in one respect at most: top-b equals it in size and
    // position, big-top differs in size, and bottom differs in position.
    MakeManager({{Banner("top-a", AdPosition::Top), Banner("top-b", AdPosition::Top),
                  Banner("big-top", AdPosition::Top, true), Banner("bottom", AdPosition::Bottom)},
                 {},
                 {}});
    StartAndLoad();
    const auto& banners = AdManager::arrayOfBanners();
    ASSERT_EQ(banners.size(), 4u);
    for (const auto& b : banners) {
        // Loading and showing are separate states: a banner can be fully loaded and stay hidden
        // until ShowBanner is called.
        EXPECT_TRUE(b->IsLoaded());
        EXPECT_FALSE(b->IsShowing());
        EXPECT_FALSE(b->bannerView->isVisible()) << "a new view starts hidden";
    }
    EXPECT_EQ(Logged("HandleAdLoaded event received"), 4u);

    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_TRUE(banners[0]->bannerView->isVisible());
    EXPECT_FALSE(banners[1]->bannerView->isVisible()) << "only the first of two equal entries";
    EXPECT_FALSE(banners[2]->bannerView->isVisible()) << "a big banner answers the medium rectangle only";

    AdManager::ShowBanner(AdSize::MediumRectangle(), AdPosition::Top);
    EXPECT_TRUE(banners[2]->bannerView->isVisible());
    // The bottom banner has the right position but the normal size. Size and position must both
    // match, so nothing is shown.
    AdManager::ShowBanner(AdSize::MediumRectangle(), AdPosition::Bottom);  // no such banner
    EXPECT_FALSE(banners[3]->bannerView->isVisible());

    // Hiding uses the same match as showing, so the medium rectangle at the same position stays
    // visible.
    AdManager::HideBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(banners[0]->bannerView->isVisible());
    EXPECT_FALSE(banners[0]->IsShowing());
    EXPECT_TRUE(banners[2]->bannerView->isVisible());
}

// The removed flag must block ShowBanner but not HideBanner. If both checked it, a banner already
// visible at the time of purchase could no longer be taken down.
TEST_F(VelmorAdsTest, RemovingAdsStopsNewBannersButStillHidesTheOneOnScreen) {
    Ads();
    AdManager& manager = MakeManager({{Banner("top", AdPosition::Top)}, {}, {}});
    StartAndLoad();
    const auto& banner = *AdManager::arrayOfBanners().at(0);
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    ASSERT_TRUE(banner.bannerView->isVisible());

    manager.RemoveAds();
    AdManager::HideBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(banner.bannerView->isVisible()) << "a player who removed ads is not left with a banner";
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(banner.bannerView->isVisible());
}

TEST_F(VelmorAdsTest, ABannerTappedAndClosedStaysHideable) {
    AdsSimulation sim = Fixed();
    sim.bannerClickRate = 1.0;
    sim.bannerClickDuration = 0.5;
    Ads(sim);
    MakeManager({{Banner("top", AdPosition::Top)}, {}, {}});
    StartAndLoad(0.25);
    const auto& banner = *AdManager::arrayOfBanners().at(0);
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    // One second is enough for the whole tap, which keeps the ad open for 0.5 seconds.
    StepSeconds(1.0);
    EXPECT_EQ(Logged("HandleAdOpened event received"), 1u);
    EXPECT_EQ(Logged("HandleAdClosed event received"), 1u);
    // The close event clears the loaded flag while the view stays on screen. IsShowing and
    // HideBanner therefore must not depend on IsLoaded, or this banner could not be hidden.
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_TRUE(banner.bannerView->isVisible());
    EXPECT_TRUE(banner.IsShowing()) << "the view is still where the game put it";
    AdManager::HideBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(banner.bannerView->isVisible());
}

TEST_F(VelmorAdsTest, FailedBannerLoadsAreLoggedWithTheSdkMessageAndNotRetried) {
    Ads();
    // Two different invalid requests: one with an empty unit id, one with a position code outside
    // the enum. The cast lets code 9 reach the SDK, whose message repeats it.
    BannerId badCode = Banner("bad-code", AdPosition::Top);
    badCode.position = static_cast<AdPosition>(9);
    MakeManager({{Banner("", AdPosition::Top), badCode}, {}, {}});
    StartAndLoad();
    const auto& banners = AdManager::arrayOfBanners();
    ASSERT_EQ(banners.size(), 2u);
    // Kept only to compare identity later; it does not own the view.
    const auto* firstView = banners[0]->bannerView.get();
    EXPECT_EQ(
        Logged(
            "HandleFailedToReceiveAd event received with message: Invalid request: the ad unit id is empty."),
        1u);
    EXPECT_EQ(
        Logged(
            "HandleFailedToReceiveAd event received with message: Invalid request: banner position code 9"),
        1u);
    // Well beyond the roughly ten seconds in which a failed interstitial is loaded again, so a
    // banner retry would have shown up by now.
    StepSeconds(30);
    EXPECT_EQ(banners[0]->bannerView.get(), firstView) << "banners are not re-requested";
    // Still one failure line for each banner after the wait.
    EXPECT_EQ(Logged("HandleFailedToReceiveAd"), 2u);
    EXPECT_FALSE(banners[0]->IsLoaded());
}

TEST_F(VelmorAdsTest, ANewRequestDestroysTheOldViewAndItsAnswersNeverArrive) {
    AdsSimulation sim = Fixed(0.5);
    sim.callbackAfterDestroyRate = 1.0;
    Ads(sim);
    // Used directly, without a manager, so that the second request can be made while the first is
    // still unanswered.
    BannerObject banner;
    banner.RequestBanner(Banner("one", AdPosition::Bottom));
    // This copy shares ownership, so the replaced view can still be inspected after the banner
    // lets go of it.
    auto old = banner.bannerView;
    // Shown before being replaced, so the hidden state checked below comes from the new request
    // and not from a banner that was never shown.
    banner.Show();
    banner.RequestBanner("two", AdSize::MediumRectangle(), AdPosition::Center);
    EXPECT_TRUE(old->destroyed());
    EXPECT_FALSE(banner.IsShowing()) << "the fresh view starts hidden";
    EXPECT_EQ(banner.advertisementID, "two");
    StepSeconds(2);
    // Two requests but one line: the simulation is set to answer even for destroyed views, and the
    // old view's answer must not reach the banner.
    EXPECT_EQ(Logged("HandleAdLoaded event received"), 1u) << "only the current view reports";
    EXPECT_EQ(Logged("HandleFailedToReceiveAd"), 0u);
}

}  // namespace
}  // namespace velmortest
