/*
 * Tests the daily calendar by opening it, claiming tiles, then closing and reopening it at chosen
 * times on a manual clock. State passes from one screen to the next only through the saved
 * preferences, so most tests either reopen after a claim or write the saved keys by hand before
 * opening. The first fixture runs all its screens in one engine; the restart fixture builds a new
 * engine and reopens a store file to show that a claim reaches the disk. Times are compared to the
 * minute around the twelve-hour wait.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/GamePlayerPrefs.h"
#include "platform/clock/ManualWallClock.h"
#include "platform/clock/WallClock.h"
#include "platform/culture/Culture.h"
#include "platform/culture/DateTimeText.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "tests/Game/DailyRewards/CalendarScreen.h"
#include "tests/support/TestEngine.h"

namespace dailyrewardtest {
namespace {

using Game::GamePlayerPrefs;
using platform::Culture;
using platform::ManualWallClock;
using Ints = std::vector<int>;

// Engine-independent state every calendar test sets up: the game's types, an en-US culture and a
// manual wall clock at 2026-12-24 08:00.
class CalendarEnvironment {
protected:
    // The members are already built when this body runs, so the clock source is in place before
    // the time is set.
    CalendarEnvironment() {
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        Culture::SetCurrent("en-US");
        wallClock->Set(At(2026, 12, 24, 8));
    }
    // The current culture is global and would otherwise carry over into the next test.
    ~CalendarEnvironment() { Culture::ResetForTests(); }

    std::shared_ptr<ManualWallClock> wallClock = std::make_shared<ManualWallClock>();
    // Must stay below wallClock: members are initialised in declaration order and this one is
    // built from that pointer.
    platform::ScopedWallClockSource scopedClock{wallClock};
};

// The environment is listed first among the bases so that the clock and culture are set before the
// engine base is built, and outlast it on destruction.
class DailyRewardTest : public CalendarEnvironment, public platform::testing::EngineTest {
protected:
    DailyRewardTest() : today(engine().CreateAsset<platform::Sprite>()) {}

    CalendarScreen Open(int count = 7) { return CalendarScreen::Open(engine(), count, &today); }
    // Closes the screen, moves the clock to `time` and opens it again.
    CalendarScreen Reopen(CalendarScreen& screen, LocalDateTime time, int count = 7) {
        // Closing saves, so it comes before the clock moves: the save happens at the old time and
        // only the new screen sees the new one. The returned screen has fresh counters.
        screen.Close(engine());
        wallClock->Set(time);
        return Open(count);
    }

    platform::Sprite& today;
};

TEST_F(DailyRewardTest, FirstStartOffersTheFirstTileAtOnce) {
    CalendarScreen s = Open();
    EXPECT_EQ(s.Claimable(), Ints{0});
    EXPECT_EQ(*s.available, 1);
    EXPECT_EQ(s.Title(0), "Today");
    EXPECT_EQ(s.Title(1), "Next");
    EXPECT_EQ(s.Title(2), "Day 3");
    EXPECT_EQ(s.Title(6), "Day 7");
    EXPECT_EQ(s.tile(0).background->sprite(), &today);
    EXPECT_TRUE(s.Interactable(0));
    EXPECT_FALSE(s.Locked(0));
    EXPECT_TRUE(s.Locked(1));
    EXPECT_FALSE(s.Interactable(1));
}

TEST_F(DailyRewardTest, ClaimingRestartsTheTwelveHourClockFromTheClaim) {
    CalendarScreen s = Open();
    // Only the tile at the current index can be claimed, so index 1 must stay untouched while
    // index 0 is on offer.
    s.tile(1).Claim();
    EXPECT_TRUE(s.granted->empty()) << "a locked tile ignores Claim";

    s.tile(0).Claim();
    s.tile(0).Claim();
    EXPECT_EQ(*s.granted, Ints{1}) << "granted once, at the claim";
    EXPECT_EQ(s.calendar->currentRewardIndex, 1);
    EXPECT_FALSE(s.TitleShown(0));
    EXPECT_TRUE(s.ClaimedShown(0));
    EXPECT_FALSE(s.Interactable(0));
    EXPECT_FALSE(s.Locked(0));
    // The claim is made at 8:00 and the wait is twelve hours, which gives 8:00 PM on the same day.
    EXPECT_EQ(log().CountContaining("time to next Reward 12/24/2026 8:00:00 PM"), 1u);
    // Written at the claim, not only when the screen closes.
    EXPECT_EQ(GamePlayerPrefs::LoadInt("currentRewardIndex"), 1);
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("hasClaimed0"));
    EXPECT_EQ(GamePlayerPrefs::LoadString("timeToNextReward"), "12/24/2026 8:00:00 PM");
    EXPECT_EQ(s.Claimable(), Ints{}) << "a calendar left open offers nothing more";

    // One minute before the reward is due. While nothing is on offer the next tile keeps its plain
    // "Day 2" title; "Today" and "Next" appear only once a tile is claimable.
    s = Reopen(s, At(2026, 12, 24, 19, 59));
    EXPECT_EQ(s.Claimable(), Ints{});
    EXPECT_EQ(*s.available, 0);
    EXPECT_TRUE(s.ClaimedShown(0));
    EXPECT_EQ(s.Title(1), "Day 2");

    // The due time itself counts as due: 20:00 is enough, 20:01 is not needed.
    s = Reopen(s, At(2026, 12, 24, 20, 0));
    EXPECT_EQ(s.Claimable(), Ints{1});
    EXPECT_EQ(s.Title(1), "Today");
    EXPECT_EQ(s.Title(2), "Next");
    EXPECT_EQ(s.Title(0), "Day 1");
    EXPECT_FALSE(s.TitleShown(0));
}

TEST_F(DailyRewardTest, AMissedDayOffersOnlyTheNextTile) {
    CalendarScreen s = Open();
    s.tile(0).Claim();
    // Three days after the claim, 60 hours past the due time, yet the missed time does not add up
    // to more tiles.
    s = Reopen(s, At(2026, 12, 27, 8));
    EXPECT_EQ(s.Claimable(), Ints{1});
    // Index 2 is tried on both sides of the valid claim. Before it the tile is not current; after
    // it the tile is current but a new twelve-hour wait has begun.
    s.tile(2).Claim();
    s.tile(1).Claim();
    s.tile(2).Claim();
    EXPECT_EQ(*s.granted, Ints{2});
    EXPECT_EQ(s.calendar->currentRewardIndex, 2);
}

TEST_F(DailyRewardTest, AfterTheLastTileTheCalendarStartsOver) {
    CalendarScreen s = Open(3);
    LocalDateTime t = At(2026, 12, 24, 8);
    // Claims fall at 24th 8:00, 24th 20:00 and 25th 8:00. After each, the calendar is opened one
    // minute early and then on time. The last opening, 25th 20:00, finds every tile claimed and
    // the wait over, which starts a new round.
    for (int day = 0; day < 3; ++day) {
        ASSERT_EQ(s.Claimable(), Ints{day});
        s.tile(day).Claim();
        t = t.AddHours(12);
        s = Reopen(s, t.AddMinutes(-1), 3);
        EXPECT_EQ(s.Claimable(), Ints{});
        s = Reopen(s, t, 3);
    }
    EXPECT_EQ(*s.granted, Ints{}) << "each screen has its own listeners";
    EXPECT_EQ(s.Claimable(), Ints{0}) << "all cleared, the first tile offered again";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.tile(i).hasClaimed);

    // Until the clock passes, every tile shows claimed.
    s.Close(engine());
    // These keys are written after Close, since closing would save over them. An index of 3 in a
    // three-tile calendar means the round is finished; with the due time an hour ahead, the reset
    // must wait.
    GamePlayerPrefs::SaveInt(3, "currentRewardIndex");
    for (int i = 0; i < 3; ++i) GamePlayerPrefs::SaveBool(true, "hasClaimed" + std::to_string(i));
    GamePlayerPrefs::SaveString(platform::FormatDateTime(t.AddHours(1)), "timeToNextReward");
    s = Open(3);
    EXPECT_EQ(s.Claimable(), Ints{});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.ClaimedShown(i)) << i;
}

TEST_F(DailyRewardTest, SavedStateUsesTheFixedKeys) {
    CalendarScreen s = Open();
    // The fields are set directly instead of through Claim, so the saved time is still that of the
    // first start, 8:00 AM, and not twelve hours later.
    s.calendar->currentRewardIndex = 3;
    s.tile(2).hasClaimed = true;
    s.calendar->Save();
    EXPECT_EQ(GamePlayerPrefs::LoadInt("currentRewardIndex"), 3);
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("hasClaimed2"));
    // The fallback is true, so a false result shows that the flag of an unclaimed tile is written
    // too.
    EXPECT_FALSE(GamePlayerPrefs::LoadBool("hasClaimed1", true));
    EXPECT_TRUE(GamePlayerPrefs::HasKey("hasClaimed6"));
    EXPECT_FALSE(GamePlayerPrefs::HasKey("hasClaimed7"));
    EXPECT_EQ(GamePlayerPrefs::LoadString("timeToNextReward"), "12/24/2026 8:00:00 AM");
}

TEST_F(DailyRewardTest, UnreadableSavedTimeKeepsTheCalendarAndRestartsTheWait) {
    // Written while the device spoke German; read back in English.
    Culture::SetCurrent("de-DE");
    CalendarScreen s = Open();
    s.tile(0).Claim();
    s.Close(engine());
    EXPECT_EQ(GamePlayerPrefs::LoadString("timeToNextReward"), "24.12.2026 20:00:00");
    Culture::SetCurrent("en-US");

    // The German text means 20:00 on the 24th, already past. If it were read, the second tile
    // would be offered here; instead the wait runs again from 9:00 to 21:00.
    wallClock->Set(At(2026, 12, 25, 9));
    s = Open();
    EXPECT_EQ(log().CountContaining(platform::LogLevel::Warning, "cannot be read"), 1u);
    EXPECT_EQ(s.calendar->currentRewardIndex, 1) << "the index is kept";
    EXPECT_TRUE(s.ClaimedShown(0)) << "the claimed tile is kept";
    EXPECT_EQ(s.Claimable(), Ints{}) << "not treated as due: a change of language is not a free tile";
    EXPECT_EQ(GamePlayerPrefs::LoadString("timeToNextReward"), "12/25/2026 9:00:00 PM")
        << "rewritten at once in the current culture";

    s = Reopen(s, At(2026, 12, 25, 20, 59));
    EXPECT_EQ(s.Claimable(), Ints{});
    s = Reopen(s, At(2026, 12, 25, 21, 0));
    EXPECT_EQ(s.Claimable(), Ints{1});

    s.Close(engine());
    GamePlayerPrefs::SaveString("not a time", "timeToNextReward");
    GamePlayerPrefs::SaveInt(42, "timeToNextReward");
    // The clock still shows 21:00, when the second tile was on offer a moment ago, so an empty
    // list shows that the wait was started again.
    s = Open();
    EXPECT_EQ(s.calendar->currentRewardIndex, 1) << "a number where text belongs is unreadable too";
    EXPECT_EQ(s.Claimable(), Ints{});
}

TEST_F(DailyRewardTest, ClockTurnedBackDelaysNoLongerThanTwelveRealHours) {
    struct Case {
        const char* name;
        std::int64_t backMinutes;
    };
    for (const Case c :
         {Case{"one hour", 60}, Case{"four days", 4 * 24 * 60}, Case{"forty years", 40LL * 365 * 1440}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing. The previous screen was closed at the end of the loop
        // body, so no later save can bring its state back.
        GamePlayerPrefs::DeleteSaveData();
        wallClock->Set(At(2026, 12, 24, 8));
        CalendarScreen s = Open();
        s.tile(0).Claim();
        // Ten real minutes later the clock is set back.
        const LocalDateTime turnedBack = At(2026, 12, 24, 8, 10).AddMinutes(-c.backMinutes);
        // For one hour back the clock shows 7:10 while the saved due time is 20:00. The wait is
        // cut to twelve hours from this opening, 19:10, and the opening at 7:15 must not move it
        // on to 19:15. So 18:59 offers nothing and 19:10 offers the tile.
        s = Reopen(s, turnedBack);
        EXPECT_EQ(s.Claimable(), Ints{});
        // Reopening again and again while the clock is back changes nothing.
        s = Reopen(s, turnedBack.AddMinutes(5));
        EXPECT_EQ(s.Claimable(), Ints{});
        // Twelve real hours after the claim the device shows turnedBack + 11:50.
        s = Reopen(s, turnedBack.AddMinutes(11 * 60 + 49));
        EXPECT_EQ(s.Claimable(), Ints{}) << "never sooner than twelve real hours after the claim";
        s = Reopen(s, turnedBack.AddMinutes(12 * 60));
        EXPECT_EQ(s.Claimable(), Ints{1}) << "and never days later";
        s.Close(engine());
    }
}

TEST_F(DailyRewardTest, ClaimNextRewardClaimsOneTileBeyondToday) {
    CalendarScreen s = Open(4);
    // With a tile on offer, the call claims that one and the next, moving the index from 0 to 2.
    // With none on offer it claims just the current tile, so the following call adds only day 3.
    s.calendar->ClaimNextReward();
    EXPECT_EQ(*s.granted, (Ints{1, 2})) << "today's tile and the one after it";
    EXPECT_EQ(s.calendar->currentRewardIndex, 2);

    s.calendar->ClaimNextReward();
    EXPECT_EQ(*s.granted, (Ints{1, 2, 3})) << "not claimable: the current tile is claimed without waiting";
    EXPECT_EQ(GamePlayerPrefs::LoadString("timeToNextReward"), "12/24/2026 8:00:00 PM");

    s.calendar->ClaimNextReward();
    EXPECT_EQ(*s.granted, (Ints{1, 2, 3, 4})) << "on the last tile, what is left of it";
    s.calendar->ClaimNextReward();
    EXPECT_EQ(s.granted->size(), 4u) << "every tile claimed: nothing";
    EXPECT_EQ(s.calendar->currentRewardIndex, 4);
}

TEST_F(DailyRewardTest, BadSavedIndexesAndEmptyCalendarsDoNotBreak) {
    GamePlayerPrefs::SaveInt(99, "currentRewardIndex");
    CalendarScreen s = Open();
    EXPECT_EQ(s.Claimable(), Ints{0}) << "past the calendar: the round is over and starts again";

    s.Close(engine());
    GamePlayerPrefs::DeleteSaveData();
    GamePlayerPrefs::SaveInt(-5, "currentRewardIndex");
    s = Open();
    EXPECT_EQ(s.calendar->currentRewardIndex, 0);
    EXPECT_EQ(s.Claimable(), Ints{0});

    // Flags left claimed at or after the index (a claim cut off between its writes) cannot lock the
    // current tile for ever.
    s.Close(engine());
    // The screen just closed saved 8:00 as its due time and the clock has not moved, so the wait
    // is over and only the stale flags could hold the tile back.
    GamePlayerPrefs::SaveInt(1, "currentRewardIndex");
    GamePlayerPrefs::SaveBool(true, "hasClaimed1");
    GamePlayerPrefs::SaveBool(true, "hasClaimed2");
    s = Open();
    EXPECT_EQ(s.Claimable(), Ints{1});
    s.tile(1).Claim();
    EXPECT_EQ(*s.granted, Ints{2});

    s.Close(engine());
    // With no tiles there is no current one, so each call must leave the index at 0.
    s = Open(0);
    s.calendar->ClaimNextReward();
    s.calendar->OnRewardClaimed();
    s.calendar->ResetRewards();
    EXPECT_EQ(s.calendar->currentRewardIndex, 0);
}

TEST_F(DailyRewardTest, ATileWithoutACalendarIsOnlyMarked) {
    GameObject& g = CreateObject("lonely");
    auto& tile = g.AddComponent<DailyRewardItem>();
    int granted = 0;
    tile.onClaimed.AddListener([&] { ++granted; });
    // Set by hand because no calendar is there to offer the tile. The grant listener stays silent:
    // marking the tile is Claim's own work, while firing onClaimed depends on a calendar.
    tile.isClaimable = true;
    tile.Claim();
    EXPECT_TRUE(tile.hasClaimed);
    EXPECT_EQ(granted, 0);
}

// Two engines, one after the other, on the same store file; the player presses the tile's button.
class DailyRewardRestartTest : public CalendarEnvironment, public ::testing::Test {
protected:
    void TearDown() override {
        platform::PlayerPrefs::Install(nullptr);
        std::filesystem::remove_all(dir);
    }

    // PlayerPrefs gets a plain pointer while the caller owns the store, so the caller must install
    // nullptr before letting it go. Every call opens the same path, which is how a later run sees
    // earlier claims. The explicit move is needed because the store is a member of result and
    // would not be moved implicitly.
    std::unique_ptr<platform::PrefsStore> OpenStore() {
        auto result = platform::PrefsStore::Open((dir / "prefs.db").string());
        EXPECT_NE(result.store, nullptr) << result.message;
        platform::PlayerPrefs::Install(result.store.get());
        return std::move(result.store);
    }

    // The engine is declared first because the initialisers of ui and today use it. The input
    // system is handed the address of pointer, so a Run must stay where it was built.
    struct Run {
        platform::testing::TestEngine engine;
        platform::ScriptedInputSource pointer;
        platform::UiSystem* ui;
        platform::Sprite& today;
        Run()
            : ui(&platform::UiSystem::Install(engine.engine())),
              today(engine.engine().CreateAsset<platform::Sprite>()) {
            platform::Screen::SetSize(1280, 720);
            platform::InputSystem::Install(engine.engine()).SetSource(&pointer);
        }
        // The tile's button is pressed (a click on it; the pointer path is covered by the content test).
        void PressTile(GameObject& g) {
            g.GetComponent<platform::Button>()->Press();
            engine.Step();
        }
    };

    // The process id keeps test processes running at the same time out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ds-daily-rewards-" + std::to_string(::getpid()));
};

TEST_F(DailyRewardRestartTest, AClaimSurvivesARestartEvenWithoutClosingTheScreen) {
    {
        auto store = OpenStore();
        auto run = std::make_unique<Run>();
        CalendarScreen s = CalendarScreen::Open(run->engine.engine(), 7, &run->today);
        run->engine.Step();
        run->PressTile(s.root->transform().GetChild(0).gameObject());
        EXPECT_EQ(*s.granted, Ints{1});
        EXPECT_TRUE(s.ClaimedShown(0));
        // The process dies with the screen still open: the store goes away before anything closes.
        platform::PlayerPrefs::Install(nullptr);
        // The engine outlives the store here, so whatever the calendar does when it is torn down
        // at the end of the block cannot reach the file. What the next run reads was written at
        // the claim.
        store.reset();
    }
    wallClock->Set(At(2026, 12, 24, 9));
    {
        auto store = OpenStore();
        auto run = std::make_unique<Run>();
        CalendarScreen s = CalendarScreen::Open(run->engine.engine(), 7, &run->today);
        EXPECT_EQ(s.calendar->currentRewardIndex, 1);
        EXPECT_TRUE(s.ClaimedShown(0));
        EXPECT_EQ(s.Claimable(), Ints{});
        run->PressTile(s.root->transform().GetChild(0).gameObject());
        EXPECT_TRUE(s.granted->empty()) << "the claimed tile cannot be claimed again";
        s.Close(run->engine.engine());
        // The engine goes before the store is uninstalled, the reverse of the simulated crash
        // above, so anything saved during its teardown still has a store.
        run.reset();
        platform::PlayerPrefs::Install(nullptr);
    }
    wallClock->Set(At(2026, 12, 24, 20));
    {
        auto store = OpenStore();
        auto run = std::make_unique<Run>();
        CalendarScreen s = CalendarScreen::Open(run->engine.engine(), 7, &run->today);
        EXPECT_EQ(s.Claimable(), Ints{1});
        run->engine.Step();
        // Tiles are the root's direct children in creation order, so child 1 is the tile at index
        // 1, due at exactly 20:00.
        run->PressTile(s.root->transform().GetChild(1).gameObject());
        EXPECT_EQ(*s.granted, Ints{2});
        run.reset();
        platform::PlayerPrefs::Install(nullptr);
    }
}

}  // namespace
}  // namespace dailyrewardtest
