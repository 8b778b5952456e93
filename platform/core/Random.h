#pragma once
// The global random source. xoshiro128** seeded through splitmix64: the same seed gives the same
// sequence on every machine and compiler (no std:: distributions are involved).
#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::uint64_t seed);
    static State state();
    static void state(const State& s);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included (the order of the ends does not matter).
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end is excluded; min when max == min. For max < min the
    // result lies in (max, min].
    static int Range(int min, int max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    // Raw 32 random bits.
    static std::uint32_t NextUInt();
};

}  // namespace platform
