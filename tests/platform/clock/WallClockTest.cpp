/*
 * Exercises the clock that WallClock::Now() reads through a replaceable source shared by the whole
 * process. Tests install a ManualWallClock, or let a scope object install one, and then check what
 * Now() returns. One test bypasses that shared source and calls its manual clock directly, and
 * another compares the default source with the C library's local time. Because the source is
 * shared, the fixture resets it on both sides of every test.
 */
#include "platform/clock/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "platform/clock/ManualWallClock.h"

namespace platform {
namespace {

// Unwraps the result of FromParts without checking it, so pass real dates and times.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return LocalDateTime::FromParts(year, month, day, hour, minute, second).value();
}

// Reads the same clock as the system source: std::time() may use a coarser clock that still shows the
// previous second just after the system clock has passed a second boundary.
LocalDateTime LocalNowFromC() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so March 2026 arrives as 126 and 2. Its
    // seconds may reach 60 for a leap second, which is held at 59 so that At() gets an ordinary
    // time.
    return At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec > 59 ? 59 : local.tm_sec);
}

class WallClockTest : public testing::Test {
protected:
    // Resetting before as well as after means that a source left by other code in the process
    // cannot reach the test.
    void SetUp() override { WallClock::ResetSource(); }
    void TearDown() override { WallClock::ResetSource(); }
};

// Takes the clock's reading between two reference readings. Testing for equality would fail
// whenever a second boundary fell between the calls.
TEST_F(WallClockTest, ReadsTheSystemsLocalTimeByDefault) {
    const LocalDateTime before = LocalNowFromC();
    const LocalDateTime now = WallClock::Now();
    const LocalDateTime after = LocalNowFromC();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(WallClockTest, ManualClockStandsStillUntilMoved) {
    auto manual = std::make_shared<ManualWallClock>(At(2026, 3, 14, 8, 0));
    WallClock::SetSource(manual);
    EXPECT_EQ(WallClock::Now(), At(2026, 3, 14, 8, 0));
    EXPECT_EQ(WallClock::Now(), At(2026, 3, 14, 8, 0));

    // 719 minutes are 11 h 59 min, which takes 08:00 to 19:59; the 60 seconds that follow must
    // carry into the hour and give 20:00.
    manual->AdvanceMinutes(719);
    EXPECT_EQ(WallClock::Now(), At(2026, 3, 14, 19, 59));
    manual->AdvanceSeconds(60);
    EXPECT_EQ(WallClock::Now(), At(2026, 3, 14, 20, 0));
    manual->AdvanceMinutes(-3 * 1440);  // the device clock set back three days
    EXPECT_EQ(WallClock::Now(), At(2026, 3, 11, 20, 0));
    manual->Set(At(2030, 1, 1));
    EXPECT_EQ(WallClock::Now(), At(2030, 1, 1));
}

TEST_F(WallClockTest, ManualClockRefusesToLeaveTheRange) {
    // Starts one minute below the maximum, so advancing by two overshoots by one. The throw must
    // leave the time as it was, not moved part of the way.
    ManualWallClock manual(LocalDateTime::Max().AddMinutes(-1));
    EXPECT_THROW(manual.AdvanceMinutes(2), std::out_of_range);
    EXPECT_EQ(manual.Now(), LocalDateTime::Max().AddMinutes(-1));
}

TEST_F(WallClockTest, ResetAndNullSourceGoBackToTheSystem) {
    const LocalDateTime past = At(2001, 1, 1);
    WallClock::SetSource(std::make_shared<ManualWallClock>(past));
    ASSERT_EQ(WallClock::Now(), past);
    WallClock::ResetSource();
    // A source still stuck in 2001 would fail this by years. The minute of slack is there because
    // the two clock readings are separate and may be taken in either order.
    EXPECT_GE(WallClock::Now(), LocalNowFromC().AddMinutes(-1));

    // The manual source goes in again first, so that it is the null that has to bring the system
    // clock back.
    WallClock::SetSource(std::make_shared<ManualWallClock>(past));
    WallClock::SetSource(nullptr);
    EXPECT_GE(WallClock::Now(), LocalNowFromC().AddMinutes(-1));
}

TEST_F(WallClockTest, ScopedSourceRestoresWhatWasInstalledBefore) {
    WallClock::SetSource(std::make_shared<ManualWallClock>(At(2026, 1, 1)));
    {
        // Each scope puts back what it found: leaving the inner one returns to 2027, not to the
        // system clock, and leaving the outer one returns to 2026.
        const ScopedWallClockSource outer(std::make_shared<ManualWallClock>(At(2027, 1, 1)));
        EXPECT_EQ(WallClock::Now(), At(2027, 1, 1));
        {
            const ScopedWallClockSource inner(std::make_shared<ManualWallClock>(At(2028, 1, 1)));
            EXPECT_EQ(WallClock::Now(), At(2028, 1, 1));
        }
        EXPECT_EQ(WallClock::Now(), At(2027, 1, 1));
    }
    EXPECT_EQ(WallClock::Now(), At(2026, 1, 1));
}

TEST_F(WallClockTest, SourceOutlivesItsReplacementWhileInUse) {
    // The clock keeps the source alive while installed even when the test drops its own handle.
    WallClock::SetSource(std::make_shared<ManualWallClock>(At(2026, 5, 5, 5, 5, 5)));
    EXPECT_EQ(WallClock::Now(), At(2026, 5, 5, 5, 5, 5));
}

}  // namespace
}  // namespace platform
