// The ad layer authored as content: a template with an ad manager, a reward screen whose authored
// listener calls the manager's RemoveAds, and a banner screen, loaded, placed and played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "VelmorAds/BannerAd.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "VelmorAds/RewardedAd.h"
#include "VelmorAdsTestSupport.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Instantiate.h"
#include "platform/reflect/TypeRegistry.h"

namespace velmortest {
namespace {

// The manager's component id 1 is what the reward screen's listener refers to with "ref": 1, so
// the two must change together. Win has to stay the first child, because the test fetches it by
// index. The Android and iOS values differ, so the test can tell which set was read.
constexpr const char* kTemplate = R"({
  "root": {
    "name": "Ads",
    "components": [{
      "id": 1, "type": "VelmorAds.AdManager",
      "fields": {
        "android_AppID": "ca-app-test",
        "Android_arrayOfBannerID": [
          {"name": "Menu", "id": "banner-menu", "position": 1, "isBigBanner": true}
        ],
        "Android_arrayOfInterstitialID": ["inter-1"],
        "Android_arrayOfRewardedVideoID": ["video-1"],
        "iOS_AppID": "ios-app", "iOS_arrayOfBannerID": ["ios-banner"]
      }
    }],
    "children": [
      {"name": "Win", "components": [{"type": "VelmorAds.RewardedAd",
        "fields": {"onDisplayed": [{"target": {"ref": 1}, "method": "RemoveAds", "mode": "void"}]}}]},
      {"name": "Menu", "components": [{"type": "VelmorAds.BannerAd",
        "fields": {"displayDelay": 0.2, "position": 1, "isBigBanner": true, "hideOnDisable": false}}]}
    ]
  }
})";

// Gives each test an asset folder on disk and registers the ad component types, without which the
// type names in the JSON could not be resolved. The process id in the folder name keeps test
// processes running at the same time apart.
class AdContentTest : public VelmorAdsTest {
protected:
    AdContentTest() {
        RegisterVelmorAdsTypes(platform::TypeRegistry::Global());
        root_ = std::filesystem::temp_directory_path() / ("velmor-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "templates");
    }
    ~AdContentTest() override { std::filesystem::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it. The subfolder must already exist, since opening a file does not create it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    std::filesystem::path root_;
};

TEST_F(AdContentTest, AnAuthoredManagerAndRewardScreenPlayAndTheAuthoredListenerGrants) {
    Ads();
    Write("templates/Ads.template.json", kTemplate);
    platform::AssetDatabase db(root_);
    platform::ContentErrors errors;
    platform::GameObject* original = db.LoadTemplate("templates/Ads.template.json", &errors);
    // A failed load returns null, so the test stops here and prints the first content error, if
    // there is one.
    ASSERT_NE(original, nullptr) << (errors.empty() ? "" : errors.front().ToString());
    platform::GameObject& ads = platform::Instantiate(*original);
    StartAndLoad();

    EXPECT_EQ(AdManager::appID(), "ca-app-test");
    ASSERT_EQ(AdManager::arrayOfBanners().size(), 1u);
    const BannerObject& banner = *AdManager::arrayOfBanners()[0];
    // The authored isBigBanner and position 1 come out as the medium rectangle at the bottom.
    EXPECT_EQ(banner.bannerView->size(), AdSize::MediumRectangle());
    EXPECT_EQ(banner.bannerView->position(), AdPosition::Bottom);
    EXPECT_TRUE(banner.bannerView->isVisible()) << "the menu's banner came up after its delay";
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());

    // RemoveAds is never called from the test. It is reached through the authored onDisplayed
    // entry once the video shown here has been watched, so the flag proves that the reference was
    // bound in the instantiated copy.
    auto* rewarded = ads.transform().GetChild(0).gameObject().GetComponent<RewardedAd>();
    ASSERT_NE(rewarded, nullptr);
    rewarded->Show();
    StepSeconds(12);
    EXPECT_TRUE(AdManager::isAdsRemoved()) << "the authored listener ran after the video";
}

// A displayDelay of -1 must make the whole load fail with null, not yield a template with a
// corrected value.
TEST_F(AdContentTest, ANegativeDelayIsAContentError) {
    Write("templates/Bad.template.json", R"({"root": {"name": "Menu", "components": [
        {"type": "VelmorAds.BannerAd", "fields": {"displayDelay": -1}}]}})");
    platform::AssetDatabase db(root_);
    platform::ContentErrors errors;
    EXPECT_EQ(db.LoadTemplate("templates/Bad.template.json", &errors), nullptr);
    // front() needs at least one entry, so an empty list has to stop the test here.
    ASSERT_FALSE(errors.empty());
    // The error must name the offending field, so that whoever wrote the content can find it.
    EXPECT_NE(errors.front().ToString().find("displayDelay"), std::string::npos) << errors.front().ToString();
    ExpectErrors();
}

}  // namespace
}  // namespace velmortest
