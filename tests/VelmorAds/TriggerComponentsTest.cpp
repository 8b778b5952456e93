// The components that trigger ads from screens and buttons: delayed banner and interstitial shows on
// real time, cancelled when the screen closes; the rewarded component raises its events only for a
// video watched to the end, and never after it was destroyed.
#include <gtest/gtest.h>

#include "VelmorAds/BannerAd.h"
#include "VelmorAds/HideBannerAd.h"
#include "VelmorAds/InterstitialAd.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "VelmorAds/RewardedAd.h"
#include "VelmorAdsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace velmortest {
namespace {

// Fixture in which each test starts with two banners, one interstitial and one rewarded video
// already loaded. SDK answers take 0.1 s, an interstitial stays up for 1 s and a video runs for 2
// s; the step lengths in the tests are chosen around these numbers.
class TriggerTest : public VelmorAdsTest {
protected:
    void SetUp() override {
        AdsSimulation sim = Fixed(0.1);
        sim.videoDuration = 2.0;
        sim.interstitialViewTime = 1.0;
        Ads(sim);
        MakeManager({{Banner("top", AdPosition::Top), Banner("big", AdPosition::Bottom, true)},
                     {"inter"},
                     {"video"}});
        // Half a second covers the 0.1 s initialization and the 0.1 s loads after it, so tests can
        // show ads straight away.
        StartAndLoad();
    }
    // A screen object, inactive, holding one component of type T.
    template <class T>
    T& Screen(const std::string& name) {
        // The object is deactivated before the component is added, so a test can set fields such
        // as displayDelay first; activating it then plays the part of the screen opening.
        platform::GameObject& g = CreateObject(name);
        g.SetActive(false);
        return g.AddComponent<T>();
    }
    // Index 0 and 1 follow the order of the banner list given to MakeManager in SetUp; reordering
    // that list swaps these two.
    const BannerObject& TopBanner() { return *AdManager::arrayOfBanners().at(0); }
    const BannerObject& BigBanner() { return *AdManager::arrayOfBanners().at(1); }
    // Counts over the whole log of the test, so a second show is expected to give 2, not 1.
    std::size_t Opened() { return Logged("HandleAdOpened event received"); }
};

TEST_F(TriggerTest, ABannerShowsADelayAfterItsScreenOpensAndHidesWhenItCloses) {
    BannerAd& banner = Screen<BannerAd>("Menu");
    banner.gameObject().SetActive(true);
    EXPECT_FALSE(TopBanner().bannerView->isVisible());
    EXPECT_TRUE(banner.loadRoutine);
    // The default delay lies between 0.06 s, where other tests still see no banner, and 0.12 s.
    StepSeconds(0.12);
    EXPECT_TRUE(TopBanner().bannerView->isVisible());
    EXPECT_FALSE(banner.loadRoutine);
    banner.gameObject().SetActive(false);
    EXPECT_FALSE(TopBanner().bannerView->isVisible());
}

TEST_F(TriggerTest, ABannerScreenClosedWithinTheDelayNeverShowsAndTimeStoppedDoesNotHoldItBack) {
    BannerAd& banner = Screen<BannerAd>("Menu");
    banner.gameObject().SetActive(true);
    StepSeconds(0.06);
    banner.gameObject().SetActive(false);
    // Steps well past the delay, so a show that had survived the closing would be visible by now.
    StepSeconds(1);
    EXPECT_FALSE(TopBanner().bannerView->isVisible());

    platform::Time::timeScale(0.0f);
    // The same component now asks for the other banner: the big flag gives the medium rectangle
    // size, and with the bottom position that matches the second configured banner.
    banner.isBigBanner = true;
    banner.position = AdPosition::Bottom;
    EXPECT_EQ(banner.size(), AdSize::MediumRectangle());
    banner.gameObject().SetActive(true);
    StepSeconds(0.12);
    EXPECT_TRUE(BigBanner().bannerView->isVisible()) << "the delay runs on real time";
}

TEST_F(TriggerTest, TwoQuickShowsGiveOneShowADelayAfterTheSecond) {
    BannerAd& banner = Screen<BannerAd>("Menu");
    banner.showOnEnable = false;
    banner.gameObject().SetActive(true);
    banner.Show();
    StepSeconds(0.06);
    banner.Show();
    // 0.12 s after the first Show, enough for it to have fired, but only 0.06 s after the second.
    // The banner appears by 0.18 s, when the second delay has run out.
    StepSeconds(0.06);
    EXPECT_FALSE(TopBanner().bannerView->isVisible()) << "the first show was replaced";
    EXPECT_EQ(engine().activeRoutineCount(), 1u) << "one delayed show pending";
    StepSeconds(0.06);
    EXPECT_TRUE(TopBanner().bannerView->isVisible());

    banner.ShowInstant();  // hides, then shows at once
    EXPECT_TRUE(TopBanner().bannerView->isVisible());
    banner.hideOnDisable = false;
    banner.gameObject().SetActive(false);
    EXPECT_TRUE(TopBanner().bannerView->isVisible()) << "kept when hideOnDisable is off";
    // Opening a screen with this component hides the banner in the same call, with no frame
    // stepped in between.
    HideBannerAd& hider = Screen<HideBannerAd>("Game");
    hider.gameObject().SetActive(true);
    EXPECT_FALSE(TopBanner().bannerView->isVisible());
}

TEST_F(TriggerTest, AnInterstitialShowsAfterItsDelayUnlessTheScreenIsLeftFirst) {
    InterstitialAd& inter = Screen<InterstitialAd>("Between");
    inter.displayDelay = 0.1f;
    inter.gameObject().SetActive(true);
    StepSeconds(0.06);
    inter.gameObject().SetActive(false);
    StepSeconds(1);
    EXPECT_EQ(Opened(), 0u);
    // The cancelled show must not use up the loaded ad.
    EXPECT_TRUE(AdManager::isInterstitialAvailable());

    inter.Stop();  // stopping a finished or stopped show does nothing
    inter.gameObject().SetActive(true);
    // Leaves room for the 0.1 s display delay plus the 0.1 s answer of the SDK.
    StepSeconds(0.3);
    EXPECT_EQ(Opened(), 1u);

    StepSeconds(2);  // closed and reloaded
    ASSERT_TRUE(AdManager::isInterstitialAvailable());
    inter.ShowInstant();
    // Long enough for the SDK's 0.1 s answer alone, but too short if the 0.1 s display delay were
    // added, so this also tells ShowInstant from Show.
    StepSeconds(0.15);
    EXPECT_EQ(Opened(), 2u);
}

TEST_F(TriggerTest, TheRewardedComponentRaisesCodeThenAuthoredListenersOnlyForAFinishedVideo) {
    RewardedAd& rewarded = Screen<RewardedAd>("Win");
    rewarded.gameObject().SetActive(true);
    std::vector<std::string> order;
    rewarded.OnDisplayed.Subscribe([&] { order.push_back("code 1"); });
    rewarded.OnDisplayed.Subscribe([&] { order.push_back("code 2"); });
    rewarded.onDisplayed.AddListener([&] { order.push_back("authored"); });
    rewarded.Show();
    // The 2 s video is still playing here, so no listener may have run; the next 2 s carry it past
    // its end.
    StepSeconds(1);
    EXPECT_TRUE(order.empty());
    StepSeconds(2);
    EXPECT_EQ(order, (std::vector<std::string>{"code 1", "code 2", "authored"}));

    // Closed early: nothing.
    order.clear();
    // Copies the current settings and changes only the early closing, so latency and video length
    // stay as in SetUp.
    AdsSimulation early = ads().simulation();
    early.closeEarlyRate = 1.0;
    ads().simulation(early);
    StepSeconds(1);
    // A video must be ready before Show, or the empty list below would prove nothing about early
    // closing.
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());
    rewarded.Show();
    StepSeconds(4);
    EXPECT_TRUE(order.empty());

    // Ads removed: nothing either.
    ads().simulation(Fixed(0.1));
    StepSeconds(1);
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());
    // Written once the video is loaded, so an ad is at hand when Show is refused its reward.
    platform::PlayerPrefs::SetInt("RemoveAds", 1);
    rewarded.Show();
    StepSeconds(4);
    EXPECT_TRUE(order.empty());
}

TEST_F(TriggerTest, ARewardForADestroyedComponentIsDropped) {
    RewardedAd& rewarded = Screen<RewardedAd>("Win");
    rewarded.gameObject().SetActive(true);
    int rewards = 0;
    rewarded.OnDisplayed.Subscribe([&] { ++rewards; });
    rewarded.Show();
    StepSeconds(0.5);
    // Destroyed 0.5 s into the 2 s video, so the reward arrives when the component is gone. The
    // reference `rewarded` must not be used after this.
    platform::Engine::Get().Destroy(rewarded.gameObject());  // the screen unloads mid-video
    StepSeconds(3);
    EXPECT_EQ(rewards, 0);
    // Without this check a video that never finished would also give zero rewards.
    EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 1 coins"), 1u) << "the SDK did pay out";
}

TEST_F(TriggerTest, TypesAreRegisteredSoAButtonCanBeBoundToTheirOperations) {
    // The registry is global and outlives a single test, so registering the same types again has
    // to be accepted.
    platform::TypeRegistry& registry = platform::TypeRegistry::Global();
    RegisterVelmorAdsTypes(registry);
    RegisterVelmorAdsTypes(registry);  // harmless twice
    struct Expect {
        const char* type;
        const char* menu;
        std::vector<const char*> methods;
    };
    const Expect expected[] = {
        {"VelmorAds.AdManager", "Velmor Ads/Ad Manager", {"RemoveAds", "AllowAds"}},
        {"VelmorAds.BannerAd", "Velmor Ads/Banner Ad", {"Show", "ShowInstant", "Hide"}},
        {"VelmorAds.HideBannerAd", "Velmor Ads/Hide Banner Ad", {"Hide"}},
        {"VelmorAds.InterstitialAd", "Velmor Ads/Interstitial Ad", {"Show", "ShowInstant", "Stop"}},
        {"VelmorAds.RewardedAd", "Velmor Ads/Rewarded Ad", {"Show"}},
    };
    for (const Expect& e : expected) {
        const platform::TypeInfo* info = registry.Find(e.type);
        // Asserted, not expected, because the lines below dereference the pointer.
        ASSERT_NE(info, nullptr) << e.type;
        EXPECT_EQ(info->menuPath, e.menu);
        EXPECT_FALSE(info->isAbstract());
        for (const char* m : e.methods)
            EXPECT_NE(info->FindMethod(m, platform::ArgKind::None), nullptr) << e.type << "." << m;
    }

    RewardedAd& rewarded = Screen<RewardedAd>("Win");
    rewarded.gameObject().SetActive(true);
    platform::GameObject& buttonObject = CreateObject("Watch");
    auto& button = buttonObject.AddComponent<platform::Button>();
    // Persistent listeners name their method by a string, which is what the registration above
    // makes possible. The chain under test is button press, Show, finished video, onDisplayed,
    // then RemoveAds on the manager.
    ASSERT_TRUE(button.onClick().AddPersistentListener(rewarded, "Show", platform::ListenerMode::Void));
    AdManager& manager = *engine().FindObjectOfType<AdManager>();
    ASSERT_TRUE(
        rewarded.onDisplayed.AddPersistentListener(manager, "RemoveAds", platform::ListenerMode::Void));
    button.Press();
    StepSeconds(3);
    EXPECT_TRUE(AdManager::isAdsRemoved()) << "the authored listener ran after the video";
}

}  // namespace
}  // namespace velmortest
