/*
 * Builds an inclusive integer range and two kinds of random point around a position from the
 * engine's random source.
 */
#include "Game/RandomUtility.h"

#include <algorithm>
#include <limits>

#include "platform/core/Random.h"

namespace Game {

std::int32_t RandomUtility::Range(std::int32_t min, std::int32_t max) {
    const std::int32_t lo = std::min(min, max);
    const std::int32_t hi = std::max(min, max);
    // The engine's integer range excludes its upper end, so it is asked for [lo, hi + 1).
    if (hi < std::numeric_limits<std::int32_t>::max()) return platform::Random::Range(lo, hi + 1);
    // Here hi + 1 would overflow, so the range is drawn one lower and shifted back: for 5 to
    // 2147483647 the engine draws from [4, 2147483647), and adding 1 restores both ends.
    if (lo > std::numeric_limits<std::int32_t>::min()) return platform::Random::Range(lo - 1, hi) + 1;
    // Reached only when the bounds span the whole 32-bit range, where any value is a valid result.
    return static_cast<std::int32_t>(platform::Random::NextUInt());
}

platform::Vector3 RandomUtility::RandomPointInsideSphereAroundPosition(const platform::Vector3& source,
                                                                       float radius) {
    return source + platform::Random::insideUnitSphere() * radius;
}

platform::Vector3 RandomUtility::RandomPointOnSphereAroundPosition(const platform::Vector3& source,
                                                                   float radius) {
    return source + platform::Random::onUnitSphere() * radius;
}

}  // namespace Game
