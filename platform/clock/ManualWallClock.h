#pragma once
// A wall clock that only moves when told to: tests install it with `WallClock::SetSource` (or a
// `ScopedWallClockSource`), set it to a time and advance it by minutes or seconds. Safe to read from
// any thread while a test moves it.

#include <atomic>
#include <cstdint>

#include "platform/clock/WallClock.h"

namespace platform {

class ManualWallClock final : public WallClockSource {
public:
    explicit ManualWallClock(LocalDateTime start = {}) : seconds_(start.SecondsSinceEpoch()) {}

    LocalDateTime Now() const override;

    void Set(LocalDateTime time) { seconds_.store(time.SecondsSinceEpoch()); }
    // Throw std::out_of_range, leaving the clock unchanged, when the result leaves the date range.
    void AdvanceSeconds(std::int64_t seconds) { Set(Now().AddSeconds(seconds)); }
    void AdvanceMinutes(std::int64_t minutes) { Set(Now().AddMinutes(minutes)); }

private:
    std::atomic<std::int64_t> seconds_;
};

}  // namespace platform
