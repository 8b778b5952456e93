#pragma once
// "Now" on the device's wall clock, replaceable for tests (see LocalDateTime.h for the module overview).
//
// `WallClock::Now()` asks the installed source; with none installed it reads the system clock and
// converts it to local time with the process's time zone (TZ), truncated to the second. The source is
// process-wide: install one with `SetSource` (a `ManualWallClock` in tests) and put the system clock
// back with `ResetSource()`, which test fixtures call so no test leaks its clock into the next.
// Reading and replacing the source are safe from any thread.

#include <memory>

#include "platform/clock/LocalDateTime.h"

namespace platform {

class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual LocalDateTime Now() const = 0;
};

// The system's local time (std::chrono::system_clock and localtime_r).
class SystemWallClock final : public WallClockSource {
public:
    LocalDateTime Now() const override;
};

class WallClock {
public:
    static LocalDateTime Now();

    // Installs `source`; a null source means the system clock.
    static void SetSource(std::shared_ptr<const WallClockSource> source);
    // Back to the system clock.
    static void ResetSource();
};

// Installs a source for the lifetime of the scope and restores the previous one afterwards.
class ScopedWallClockSource {
public:
    explicit ScopedWallClockSource(std::shared_ptr<const WallClockSource> source);
    ~ScopedWallClockSource();
    ScopedWallClockSource(const ScopedWallClockSource&) = delete;
    ScopedWallClockSource& operator=(const ScopedWallClockSource&) = delete;

private:
    std::shared_ptr<const WallClockSource> previous_;
};

}  // namespace platform
