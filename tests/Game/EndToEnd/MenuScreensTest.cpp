// End to end: the boot scene and the main menu of content/, driven with a scripted pointer that
// clicks buttons by their labels, over a saved game in a store file. Each MenuRun is one start of the
// game; a second run on the same file is a restart, so what a screen saved must be found again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Game/LevelManagement/LevelData.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "MenuScreens.h"
#include "VelmorAds/AdManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/ManualWallClock.h"
#include "platform/clock/WallClock.h"
#include "platform/culture/Culture.h"

namespace menutest {
namespace {

using platform::PlayerPrefs;

class MenuScreensTest : public ::testing::Test {
protected:
    MenuScreensTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("ds-menus-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::Culture::SetCurrent("en-US");
        clock_->Set(*platform::LocalDateTime::FromParts(2026, 12, 24, 8));
    }
    ~MenuScreensTest() override {
        run_.reset();
        platform::Application::Reset();  // a quit request must not reach other suites
        platform::Culture::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    // Starts the game (again) on this test's store and plays it to the main menu.
    MenuRun& Start() {
        run_.reset();
        run_ = std::make_unique<MenuRun>((dir_ / "prefs.db").string());
        EXPECT_TRUE(run_->BootToMainMenu()) << "the boot scene did not reach the main menu:\n"
                                            << run_->ErrorLines();
        return *run_;
    }
    // Writes integers into the saved game while the game is not running.
    void Saved(std::initializer_list<std::pair<const char*, int>> entries) {
        ASSERT_EQ(run_, nullptr);
        auto opened = platform::PrefsStore::Open((dir_ / "prefs.db").string());
        ASSERT_NE(opened.store, nullptr) << opened.message;
        for (const auto& [key, value] : entries) opened.store->SetInt(key, value);
    }
    // Ends the run, checking it logged no error.
    void Quit() {
        if (run_) {
            EXPECT_EQ(run_->errors(), 0u) << run_->ErrorLines();
        }
        run_.reset();
    }

    std::filesystem::path dir_;
    std::shared_ptr<platform::ManualWallClock> clock_ = std::make_shared<platform::ManualWallClock>();
    platform::ScopedWallClockSource scopedClock_{clock_};
    std::unique_ptr<MenuRun> run_;
};

platform::AudioSource* SourceOf(MenuRun& run, const char* root) {
    GameObject* g = run.Find(root);
    return g ? g->GetComponent<platform::AudioSource>() : nullptr;
}

TEST_F(MenuScreensTest, BootLoadsTheMenuBehindTheLoadingScreenWithMusicSoundsAndBanner) {
    auto run = std::make_unique<MenuRun>((dir_ / "prefs.db").string());
    ASSERT_TRUE(run->scenes().LoadScene(0)) << run->ErrorLines();
    // The title shows for a moment, then the loading screen stays up for at least 5 s of real time.
    double shownAt = -1, hiddenAt = -1;
    for (double t = 0; t < 12 && hiddenAt < 0; t += kFrame) {
        run->Step();
        const bool shown = run->Find("Managers/Loading Screen") != nullptr;
        const double now = platform::Time::realtimeSinceStartup();
        if (shown && shownAt < 0) shownAt = now;
        if (!shown && shownAt >= 0) hiddenAt = now;
    }
    ASSERT_GE(shownAt, 0.9) << "the boot scene shows its title first";
    ASSERT_GT(hiddenAt, 0) << "the loading screen never went away";
    EXPECT_GE(hiddenAt - shownAt, 5.0);
    EXPECT_TRUE(run->InMainMenu());
    run_ = std::move(run);
    MenuRun& menu = *run_;
    menu.Step(6);

    // The music of the boot scene's managers plays on in the menu.
    platform::AudioSource* music = SourceOf(menu, "Managers/Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    // The menu's banner is up.
    ASSERT_EQ(VelmorAds::AdManager::arrayOfBanners().size(), 1u);
    EXPECT_TRUE(VelmorAds::AdManager::arrayOfBanners()[0]->bannerView->isVisible());

    // A click on a button plays the menu mapper's click sound.
    platform::AudioSource* clicks = SourceOf(menu, "Button Sounds");
    ASSERT_NE(clicks, nullptr);
    EXPECT_FALSE(clicks->isPlaying());
    ASSERT_TRUE(menu.Click("Shop"));
    EXPECT_TRUE(clicks->isPlaying());
    EXPECT_NE(menu.Find("Menu/Shop Panel"), nullptr);

    // The back key leaves a panel for the main panel, and quits there.
    menu.Back();
    EXPECT_EQ(menu.Find("Menu/Shop Panel"), nullptr);
    EXPECT_NE(menu.Find("Menu/Main Panel"), nullptr);
    EXPECT_FALSE(platform::Application::quitRequested()) << "one press closes one panel";
    menu.Back();
    EXPECT_TRUE(platform::Application::quitRequested());
    Quit();
}

TEST_F(MenuScreensTest, DronesAreBoughtWithTheirOwnCurrencyOnlyWhenAffordableAndKeptWithTheChoice) {
    {
        Saved({{"Coins", 1000}, {"Gems", 45}});
        MenuRun& run = Start();
        ASSERT_TRUE(run.Click("Shop"));
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/Name"), "Hornet");
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/In Use/Hornet"), "Flying: Hornet");
        EXPECT_TRUE(run.Clickable("Buy").empty()) << "the starter drone is owned";

        // The coin drone costs 1500: with 1000 nothing changes.
        ASSERT_TRUE(run.Click(">"));
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/Name"), "Falcon");
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/For Sale/For Coins/Price"), "Price: 1500 coins");
        ASSERT_TRUE(run.Click("Buy"));
        ASSERT_TRUE(run.Click("Select"));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
        EXPECT_EQ(PlayerPrefs::GetInt("Drone 2 Unlocked"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Selected Drone"), 0);
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/In Use/Hornet"), "Flying: Hornet");

        // The gem drone costs 40 gems: bought with 45, flown at once, the balance shown anew.
        ASSERT_TRUE(run.Click(">"));
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/Name"), "Reaper");
        ASSERT_TRUE(run.Click("Buy"));
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
        EXPECT_EQ(PlayerPrefs::GetInt("Drone 3 Unlocked"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Selected Drone"), 2);
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/In Use/Reaper"), "Flying: Reaper");
        EXPECT_EQ(run.TextAt("Menu/Shop Panel/Balances/Gems/Amount"), "5");
        EXPECT_TRUE(run.Clickable("Buy").empty()) << "an owned drone is not sold again";
        Quit();
    }
    // Restart after the player earned coins: the purchase and the choice are kept.
    Saved({{"Coins", 1600}});
    MenuRun& run = Start();
    ASSERT_TRUE(run.Click("Shop"));
    EXPECT_EQ(run.TextAt("Menu/Shop Panel/Name"), "Reaper");
    EXPECT_EQ(run.TextAt("Menu/Shop Panel/In Use/Reaper"), "Flying: Reaper");
    EXPECT_TRUE(run.Clickable("Buy").empty());
    EXPECT_EQ(run.TextAt("Menu/Shop Panel/Balances/Coins/Amount"), "1600");

    // Now the coin drone is affordable; buying flies it. Choosing the starter again is a click.
    ASSERT_TRUE(run.Click(">"));
    ASSERT_TRUE(run.Click(">"));
    EXPECT_EQ(run.TextAt("Menu/Shop Panel/Name"), "Falcon");
    ASSERT_TRUE(run.Click("Buy"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Drone 2 Unlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Selected Drone"), 1);
    ASSERT_TRUE(run.Click("<"));
    ASSERT_TRUE(run.Click("Select"));
    EXPECT_EQ(PlayerPrefs::GetInt("Selected Drone"), 0);
    EXPECT_EQ(run.TextAt("Menu/Shop Panel/In Use/Hornet"), "Flying: Hornet");
    Quit();
}

TEST_F(MenuScreensTest, ADailyRewardIsClaimedOnceKeptAcrossARestartAndTheNextComesTwelveHoursLater) {
    {
        MenuRun& run = Start();
        ASSERT_TRUE(run.Click("Daily Reward"));
        EXPECT_EQ(run.TextAt("Menu/Daily Panel/Day 1/Title"), "Today");
        EXPECT_EQ(run.TextAt("Menu/Daily Panel/Day 2/Title"), "Next");
        EXPECT_EQ(run.TextAt("Menu/Daily Panel/Day 7/Reward"), "15\ngems");
        ASSERT_TRUE(run.Click("Claim"));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
        EXPECT_EQ(run.TextAt("Menu/Daily Panel/Balances/Coins/Amount"), "100");
        EXPECT_NE(run.Find("Menu/Daily Panel/Day 1/Claimed"), nullptr);
        EXPECT_TRUE(run.Clickable("Claim").empty()) << "one claim per 12 hours";
        Quit();
    }
    {
        // An hour later: the claim is kept, and nothing more can be claimed.
        clock_->AdvanceMinutes(60);
        MenuRun& run = Start();
        ASSERT_TRUE(run.Click("Daily Reward"));
        EXPECT_NE(run.Find("Menu/Daily Panel/Day 1/Claimed"), nullptr);
        EXPECT_EQ(run.Find("Menu/Daily Panel/Day 1/Title"), nullptr);
        EXPECT_TRUE(run.Clickable("Claim").empty());
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
        Quit();
    }
    // Twelve hours after the claim the second day comes.
    clock_->AdvanceMinutes(11 * 60);
    MenuRun& run = Start();
    ASSERT_TRUE(run.Click("Daily Reward"));
    EXPECT_EQ(run.TextAt("Menu/Daily Panel/Day 2/Title"), "Today");
    ASSERT_TRUE(run.Click("Claim"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    Quit();
}

TEST_F(MenuScreensTest, RemoveAdsTakesTheBannerDownAndTheNextStartRunsNoAds) {
    {
        MenuRun& run = Start();
        EXPECT_EQ(run.ads().initializeCalls(), 1u);
        const auto& banners = VelmorAds::AdManager::arrayOfBanners();
        ASSERT_EQ(banners.size(), 1u);
        ASSERT_TRUE(banners[0]->bannerView->isVisible());
        ASSERT_TRUE(run.Click("Remove Ads"));
        EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds"), 1);
        EXPECT_FALSE(banners[0]->bannerView->isVisible());
        EXPECT_TRUE(run.Clickable("Remove Ads").empty());
        EXPECT_EQ(run.TextAt("Menu/Main Panel/Ads Removed"), "Ads removed. Thank you!");
        // The banner stays down on the other panels too.
        ASSERT_TRUE(run.Click("Shop"));
        run.Step(10);
        EXPECT_FALSE(banners[0]->bannerView->isVisible());
        Quit();
    }
    MenuRun& run = Start();
    run.StepSeconds(2);
    EXPECT_EQ(run.ads().initializeCalls(), 0u) << "the ad SDK is not even started";
    EXPECT_TRUE(VelmorAds::AdManager::arrayOfBanners().empty());
    EXPECT_FALSE(VelmorAds::AdManager::isInterstitialAvailable());
    EXPECT_FALSE(VelmorAds::AdManager::isRewardedVideoAvailable());
    EXPECT_TRUE(run.Clickable("Remove Ads").empty()) << "not offered twice";
    Quit();
}

TEST_F(MenuScreensTest, LevelSelectionShowsLocksAndScoresAndStartsTheChosenLevel) {
    Saved({{"Level 1 Completed", 1}, {"Level 1 High Score", 1234}, {"Level 2 Unlocked", 1}});
    MenuRun& run = Start();
    ASSERT_TRUE(run.Click("Play"));
    const std::string entry = "Menu/Level Panel/Level ";
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(run.TextAt(entry + std::to_string(n) + "/Button/Label"), std::to_string(n));
        EXPECT_EQ(run.Find(entry + std::to_string(n) + "/Locked") != nullptr, n > 2);
        EXPECT_EQ(run.Find(entry + std::to_string(n) + "/Cleared") != nullptr, n == 1);
    }
    EXPECT_EQ(run.TextAt(entry + "1/Cleared/Score"), "Best 1234");
    EXPECT_NE(run.Find(entry + "1/Selected"), nullptr) << "the current level is marked";

    // A locked level opens nothing; an unlocked one shows its briefing and reward.
    ASSERT_TRUE(run.Click("3"));
    EXPECT_EQ(run.Find("Menu/Level Panel/Level Details"), nullptr);
    ASSERT_TRUE(run.Click("2"));
    auto* level2 = run.scenes().database().LoadAsset<Game::LevelManagement::LevelData>(
        "assets/levels/Level2.asset.json");
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(run.TextAt("Menu/Level Panel/Level Details/Name"), level2->levelName);
    EXPECT_EQ(run.TextAt("Menu/Level Panel/Level Details/Description"), level2->description);
    EXPECT_EQ(run.TextAt("Menu/Level Panel/Level Details/Coins"),
              std::to_string(level2->completeReward().coins()) + " coins");
    EXPECT_EQ(PlayerPrefs::GetInt("Current Level Index"), 1);
    EXPECT_NE(run.Find(entry + "2/Selected"), nullptr);

    // Back leaves for the main panel; the chosen level stays the current one.
    ASSERT_TRUE(run.Click("Back"));
    EXPECT_NE(run.Find("Menu/Main Panel"), nullptr);
    ASSERT_TRUE(run.Click("Play"));
    EXPECT_EQ(run.Find("Menu/Level Panel/Level Details"), nullptr);
    ASSERT_TRUE(run.Click("2"));

    // Start loads the mission scene behind the loading screen. (The mission itself is not played here:
    // the run ends during the load.)
    EXPECT_EQ(run.errors(), 0u) << run.ErrorLines();
    ASSERT_TRUE(run.Click("Start"));
    auto* manager = run.engine().FindObjectOfType<Game::SceneManagement::GameSceneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLoading());
    ASSERT_EQ(manager->scenesToLoad.size(), 1u);
    EXPECT_EQ(manager->scenesToLoad[0]->buildIndex(), 3);
    EXPECT_NE(run.Find("Managers/Loading Screen"), nullptr);
    EXPECT_EQ(run.ads().initializeCalls(), 1u);
    EXPECT_FALSE(VelmorAds::AdManager::arrayOfBanners()[0]->bannerView->isVisible())
        << "no banner while loading a mission";
    run_.reset();
}

}  // namespace
}  // namespace menutest
