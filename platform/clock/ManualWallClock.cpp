#include "platform/clock/ManualWallClock.h"

namespace platform {

LocalDateTime ManualWallClock::Now() const {
    // Only values of the range are ever stored.
    return LocalDateTime::FromSecondsSinceEpoch(seconds_.load()).value_or(LocalDateTime{});
}

}  // namespace platform
