#pragma once
// The autopilot's own random stream (SplitMix64): its choices vary with its seed without touching the
// game's global random source, so an autopilot run and a run without one draw the same game numbers.
#include <cstdint>

namespace app {

class AutopilotRandom {
public:
    explicit AutopilotRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return float(Next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

}  // namespace app
