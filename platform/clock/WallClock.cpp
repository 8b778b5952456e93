/*
 * Answers "now" from a process-wide source that can be swapped, or from the system clock when none
 * is installed. Reads and swaps go through one mutex-guarded slot, and scoped installation keeps
 * the source it displaced to put it back later.
 */
#include "platform/clock/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct SourceSlot {
    std::mutex mutex;
    std::shared_ptr<const WallClockSource> source;
};

// A function-local static is built on first use, in a thread-safe way, so static initialization
// order does not matter.
SourceSlot& Slot() {
    static SourceSlot slot;
    return slot;
}

std::shared_ptr<const WallClockSource> Exchange(std::shared_ptr<const WallClockSource> source) {
    SourceSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.source, std::move(source));
}

}  // namespace

LocalDateTime SystemWallClock::Now() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return LocalDateTime{};
    }
    // tm_sec may read 60 during a leap second; the calendar has none, so hold at :59.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return LocalDateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, second)
        .value_or(LocalDateTime{});
}

LocalDateTime WallClock::Now() {
    // The pointer is copied under the lock and called outside it, so a swap meanwhile cannot
    // destroy the source in use, and a slow source does not block others.
    std::shared_ptr<const WallClockSource> source;
    {
        SourceSlot& slot = Slot();
        const std::lock_guard lock(slot.mutex);
        source = slot.source;
    }
    if (source) {
        return source->Now();
    }
    return SystemWallClock{}.Now();
}

void WallClock::SetSource(std::shared_ptr<const WallClockSource> source) {
    Exchange(std::move(source));
}

void WallClock::ResetSource() {
    Exchange(nullptr);
}

ScopedWallClockSource::ScopedWallClockSource(std::shared_ptr<const WallClockSource> source)
    : previous_(Exchange(std::move(source))) {}

// Restores whatever was installed at construction, so nested scopes must end in reverse order.
ScopedWallClockSource::~ScopedWallClockSource() {
    Exchange(std::move(previous_));
}

}  // namespace platform
