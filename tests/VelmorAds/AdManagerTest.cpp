// The ad manager: start-up gated by "RemoveAds", the ad objects it makes, the request extras that
// follow "GDPR", the consent passed to the mediated network, and the class-level lookups.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "VelmorAdsTestSupport.h"
#include "platform/ads/MobileAds.h"
#include "platform/prefs/PrefsStore.h"

namespace velmortest {
namespace {

// With one entry in each list, index 0 is the manager's only banner, interstitial or video in the
// tests below. The order is banners, interstitials, rewarded videos.
const ManagerConfig kOneOfEach{{Banner("banner-top", AdPosition::Top)}, {"inter-1"}, {"video-1"}};

// Follows the stored flag through two managers in one process: the first starts while it is 1, the
// second after AllowAds has cleared it.
TEST_F(VelmorAdsTest, RemovedAdsNeverInitializeForThatManagerButALaterManagerDoes) {
    AdsSystem& sdk = Ads();
    platform::PlayerPrefs::SetInt("RemoveAds", 1);
    AdManager& first = MakeManager(kOneOfEach, "First");
    EXPECT_EQ(AdManager::appID(), "app-First") << "ids are copied when the manager is created";
    ASSERT_NE(AdManager::arrayOfBannerID(), nullptr);
    StartAndLoad();
    EXPECT_TRUE(AdManager::isAdsRemoved());
    EXPECT_EQ(sdk.initializeCalls(), 0u);

    first.AllowAds();
    // The default of -1 tells a stored 0 apart from a missing key, so this shows that AllowAds
    // writes the value.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("RemoveAds", -1), 0);
    // Gives the first manager more time with the flag already at 0. The call count stays at 0
    // because its start has passed.
    StartAndLoad();
    EXPECT_EQ(sdk.initializeCalls(), 0u) << "allowing ads later does not start this manager";
    EXPECT_TRUE(AdManager::arrayOfInititials().empty());

    MakeManager(kOneOfEach, "Second");
    StartAndLoad();
    EXPECT_EQ(sdk.initializeCalls(), 1u);
    // One interstitial, not two: the first manager added nothing to the shared list.
    EXPECT_EQ(AdManager::arrayOfInititials().size(), 1u);
    EXPECT_TRUE(AdManager::isInterstitialAvailable());
}

TEST_F(VelmorAdsTest, WithAdsRemovedEveryShowAndAvailabilityIsOffAndTheRewardNeverRuns) {
    Ads();
    AdManager& manager = MakeManager(kOneOfEach);
    StartAndLoad();
    // Both ads must be loaded before removal, otherwise the refusals below could simply mean that
    // no ad was ready.
    ASSERT_TRUE(AdManager::isInterstitialAvailable());
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());

    manager.RemoveAds();
    EXPECT_FALSE(AdManager::isInterstitialAvailable());
    EXPECT_FALSE(AdManager::isRewardedVideoAvailable());
    int rewards = 0;
    AdManager::ShowRewardBasedVideo([&] { ++rewards; });
    AdManager::ShowInterstitial();
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    // Leaves time for a wrongly started ad to open and for a reward to arrive.
    StepSeconds(15);
    EXPECT_EQ(rewards, 0);
    // Showing an ad uses it up, so an ad that is still loaded was never shown.
    EXPECT_TRUE(AdManager::arrayOfInititials()[0]->IsLoaded()) << "nothing was shown";
    EXPECT_TRUE(AdManager::arrayOfRewardedVideo()[0]->IsLoaded());
    EXPECT_FALSE(AdManager::arrayOfBanners()[0]->bannerView->isVisible());
    // The missing-ad line is logged when a search finds nothing loaded. Its absence here means the
    // calls return before searching.
    EXPECT_EQ(Logged("Not A single"), 0u) << "removed ads do not even look";
}

TEST_F(VelmorAdsTest, CompletionLogsAdaptersMakesObjectsInOrderAndAppendsPerInitialization) {
    AdsSimulation sim = Fixed();
    sim.adapters = {{"NetA", platform::ads::AdapterState::Ready},
                    {"NetB", platform::ads::AdapterState::NotReady}};
    Ads(sim);
    // The third Banner argument makes b2 a medium rectangle. It still belongs in arrayOfBanners,
    // in configured order, while arrayOfBigBanners stays empty.
    MakeManager({{Banner("b1", AdPosition::Top), Banner("b2", AdPosition::Bottom, true)},
                 {"i1", "i2"},
                 {"r1", "r2", "r3"}});
    StartAndLoad();
    EXPECT_EQ(Logged("Adapter: NetA is initialized."), 1u);
    EXPECT_EQ(Logged("Adapter: NetB not ready."), 1u);
    EXPECT_EQ(Logged(AdManager::kInitializedMessage), 1u);
    ASSERT_EQ(AdManager::arrayOfBanners().size(), 2u);
    EXPECT_EQ(AdManager::arrayOfBanners()[1]->advertisementID, "b2");
    EXPECT_EQ(AdManager::arrayOfBanners()[1]->bannerView->size(), AdSize::MediumRectangle());
    EXPECT_EQ(AdManager::arrayOfBanners()[1]->bannerView->position(), AdPosition::Bottom);
    ASSERT_EQ(AdManager::arrayOfInititials().size(), 2u);
    EXPECT_EQ(AdManager::arrayOfInititials()[1]->advertisementID, "i2");
    ASSERT_EQ(AdManager::arrayOfRewardedVideo().size(), 3u);
    EXPECT_EQ(AdManager::arrayOfRewardedVideo()[2]->advertisementID, "r3");
    EXPECT_TRUE(AdManager::arrayOfBigBanners().empty());
    EXPECT_EQ(AdManager::arrayOfRewardedVideo()[0]->rewardedAdMaxCount, 5);
    EXPECT_EQ(AdManager::arrayOfInititials()[0]->interstitialAdMaxCount, 5);

    // A second manager that starts appends a second set; banner lookups keep using the first set.
    MakeManager({{Banner("c1", AdPosition::Top)}, {"j1"}, {"s1"}}, "Second");
    StartAndLoad();
    // The lists grow by one entry each: banners 2 + 1 = 3, interstitials 2 + 1 = 3, videos 3 + 1 =
    // 4. Indexes of the first manager's objects do not move.
    EXPECT_EQ(AdManager::arrayOfBanners().size(), 3u);
    EXPECT_EQ(AdManager::arrayOfInititials().size(), 3u);
    EXPECT_EQ(AdManager::arrayOfRewardedVideo().size(), 4u);
    // Both b1 at index 0 and c1 at index 2 match this size and position, and the search stops at
    // the earlier one.
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    EXPECT_TRUE(AdManager::arrayOfBanners()[0]->IsShowing());
    EXPECT_FALSE(AdManager::arrayOfBanners()[2]->IsShowing());
}

// A stored "GDPR" value and whether requests made under it must carry the npa extra.
struct GdprCase {
    int stored;  // -1: absent
    bool npa;
};

// Joins the ads fixture with a test parameter, so each case gets its own fixture as well as its
// value.
class GdprTest : public VelmorAdsTest, public ::testing::WithParamInterface<GdprCase> {};

TEST_P(GdprTest, RequestsCarryNpaOnlyForOneAndConsentFollowsIt) {
    const GdprCase c = GetParam();
    Ads();
    // Written before the manager exists, because the first requests go out during StartAndLoad.
    // For -1 the key is left unwritten, which tests the missing-key default.
    if (c.stored >= 0) platform::PlayerPrefs::SetInt("GDPR", c.stored);
    MakeManager(kOneOfEach);
    StartAndLoad();
    const auto& banner = AdManager::arrayOfBanners().at(0)->bannerView->lastRequest();
    const auto& inter = AdManager::arrayOfInititials().at(0)->interstitial->lastRequest();
    const auto& video = AdManager::arrayOfRewardedVideo().at(0)->rewardBasedVideo->lastRequest();
    for (const platform::ads::AdRequest* r : {&banner, &inter, &video}) {
        EXPECT_EQ(r->HasExtra("npa"), c.npa);
        if (c.npa) {
            EXPECT_EQ(r->GetExtra("npa"), "1");
            // npa must be the only extra, so nothing else slips into the request.
            EXPECT_EQ(r->extras().size(), 1u);
        } else {
            EXPECT_TRUE(r->extras().empty());
        }
    }
    // Consent is the inverse of npa: a stored 1 gives false, while 0, 2 and a missing key give
    // true. Comparing with a filled optional also fails if consent was never passed on.
    EXPECT_EQ(platform::ads::MediatedNetworkAdapter::consent(), std::optional<bool>(!c.npa));
    // Consent is passed once for the manager's start, not once for each of the three ad requests.
    EXPECT_EQ(ads().mediatedConsentCalls(), 1);
}

// The value 2 shows that only exactly 1 turns npa on, not just any non-zero number.
INSTANTIATE_TEST_SUITE_P(Values, GdprTest,
                         ::testing::Values(GdprCase{-1, false}, GdprCase{0, false}, GdprCase{1, true},
                                           GdprCase{2, false}));

TEST_F(VelmorAdsTest, GdprIsReadAtEachRequestSoAReloadPicksUpAChange) {
    Ads();
    MakeManager(kOneOfEach);
    StartAndLoad();
    // The loaded interstitial was requested before this change, so only the request made after it
    // closes can carry the new value.
    platform::PlayerPrefs::SetInt("GDPR", 1);
    AdManager::ShowInterstitial();
    StepSeconds(3.5);  // opening, closed after the view time, then a fresh request
    EXPECT_EQ(AdManager::arrayOfInititials()[0]->interstitial->lastRequest().GetExtra("npa"), "1");
}

// Covers two early states: no manager at all, then a manager whose SDK never finishes starting.
// Neither may create ads or run the reward.
TEST_F(VelmorAdsTest, LookupsBeforeAnyManagerOrWithoutAnSdkFindNothingAndDoNothing) {
    EXPECT_EQ(AdManager::arrayOfBannerID(), nullptr);
    AdManager::ShowBanner(AdSize::Banner(), AdPosition::Top);
    AdManager::HideBanner(AdSize::Banner(), AdPosition::Top);
    int rewards = 0;
    AdManager::ShowRewardBasedVideo([&] { ++rewards; });
    AdManager::ShowInterstitial();
    EXPECT_FALSE(AdManager::isInterstitialAvailable());
    EXPECT_FALSE(AdManager::isRewardedVideoAvailable());
    // One line each, although availability was also queried: only the Show calls log a missing ad.
    EXPECT_EQ(Logged("Not A single Interstitial Ad Loaded Yet!"), 1u);
    EXPECT_EQ(Logged("Not A single rewarded video Ad Loaded Yet!"), 1u);

    MakeManager(kOneOfEach);  // no AdsSystem installed: the SDK warns and never completes
    StepSeconds(1);
    EXPECT_TRUE(AdManager::arrayOfInititials().empty());
    EXPECT_EQ(rewards, 0);
}

// One run of the game on a store file: a manager starts, and the bound RemoveAds runs when asked.
// Returns how often the SDK was initialized.
std::uint64_t RunOnce(const std::string& path, bool buyRemoveAds) {
    // Each call builds its own engine, so class-level state starts empty and only the store file
    // links one run to the next.
    platform::testing::TestEngine run;
    auto opened = platform::PrefsStore::Open(path);
    EXPECT_NE(opened.store, nullptr) << opened.message;
    platform::PlayerPrefs::Install(opened.store.get());
    AdsSystem& sdk = run.engine().AddSystem<AdsSystem>();
    platform::GameObject& g = run.CreateObject("Ads");
    // The object stays inactive while the component is added and given its ids, so the
    // configuration is complete before activation.
    g.SetActive(false);
    AdManager& manager = g.AddComponent<AdManager>();
    manager.Android_arrayOfInterstitialID = {"inter"};
    g.SetActive(true);
    run.StepSeconds(1);
    // Bought after the first second, when the SDK has already started, so this run still returns 1
    // and only later runs are affected.
    if (buyRemoveAds) manager.RemoveAds();
    const std::uint64_t calls = sdk.initializeCalls();
    // PlayerPrefs was given a raw pointer to a store that opened owns. It must be cleared before
    // returning, or it would dangle once opened is destroyed.
    platform::PlayerPrefs::Install(nullptr);
    return calls;
}

TEST(VelmorAdsRestart, RemovingAdsStopsThemAcrossARestart) {
    // The process id keeps test processes running at the same time from sharing one store file.
    const auto dir = std::filesystem::temp_directory_path() / ("velmor-ads-" + std::to_string(::getpid()));
    // Removes leftovers from an earlier process with the same id, whose stored flag would turn the
    // first expected 1 into 0.
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "prefs.db").string();
    EXPECT_EQ(RunOnce(path, true), 1u) << "ads run until they are bought off";
    EXPECT_EQ(RunOnce(path, false), 0u) << "the next run starts no SDK";
    // A third run shows that the second one read the flag without clearing it.
    EXPECT_EQ(RunOnce(path, false), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(VelmorAdsTest, EachEngineStartsWithEmptyClassLevelState) {
    Ads();
    MakeManager(kOneOfEach);
    StartAndLoad();
    ASSERT_EQ(AdManager::arrayOfInititials().size(), 1u);
    {
        // The fixture's engine is still alive here, so the lists are emptied by creating the new
        // engine, not by destroying the old one.
        platform::testing::TestEngine next;  // a new engine runs the process resets
        EXPECT_TRUE(AdManager::arrayOfInititials().empty());
        EXPECT_TRUE(AdManager::arrayOfBanners().empty());
        EXPECT_EQ(AdManager::arrayOfBannerID(), nullptr);
        next.Step(3);
    }
}

}  // namespace
}  // namespace velmortest
