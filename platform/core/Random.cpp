/*
 * Supplies one process-wide pseudo-random sequence and shapes it into ranges, points and
 * rotations. Every draw goes through NextUInt and advances the shared state, so adding or removing
 * a draw changes what all later callers get. Saving state() and setting it again replays the
 * sequence. The first use seeds the state and registers a reset, so ProcessState::ResetAll returns
 * it to the default seed.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/ProcessState.h"

namespace platform {

namespace {
constexpr std::uint64_t kDefaultSeed = 0x5EEDu;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State Seeded(std::uint64_t seed) {
    Random::State s;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    s = {std::uint32_t(a), std::uint32_t(a >> 32), std::uint32_t(b), std::uint32_t(b >> 32)};
    // An all-zero state would stay zero for ever, since the generator only xors, shifts and
    // rotates it.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    return s;
}

Random::State& G() {
    static Random::State s = [] {
        // Only registers the callback; running it here would re-enter G() while s is still being
        // initialised.
        ProcessState::RegisterReset(&s, [] { Random::InitState(kDefaultSeed); });
        return Seeded(kDefaultSeed);
    }();
    return s;
}

// k must be 1 to 31, because shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(std::uint64_t seed) { G() = Seeded(seed); }
Random::State Random::state() { return G(); }
void Random::state(const State& s) { G() = s; }

// One xoshiro128** step: the result comes from the old s[1], and the order of the xors matters
// because each uses words already updated.
std::uint32_t Random::NextUInt() {
    State& s = G();
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable.
    return float(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance.
    if (min == max) return min;
    if (min < max) {
        std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
        // Scales the draw by its high bits, leaving max out: for Range(0, 10) a draw of 2^31 gives
        // 5 and the largest gives 9.
        return int(std::int64_t(min) + std::int64_t((std::uint64_t(NextUInt()) * span) >> 32));
    }
    std::uint64_t span = std::uint64_t(std::int64_t(min) - max);
    // Reversed bounds count down from min and still leave out max: Range(5, 2) gives 5, 4 or 3.
    return int(std::int64_t(min) - std::int64_t((std::uint64_t(NextUInt()) * span) >> 32));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting points outside keeps the distribution uniform, but the number of draws varies
        // per call.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sq = glm::dot(p, p);
        // Points very near the centre are redrawn, as dividing by a tiny length would be imprecise
        // or fail at zero.
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    // Uniform rotation (Shoemake).
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    // The squares of a and b sum to 1, so the quaternion is already unit length apart from
    // rounding.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace platform
