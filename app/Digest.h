#pragma once
// The digest of a run: one 64-bit hash over the game state at its end, printed as 16 hex digits. Two
// runs with the same content, seed and input print the same digest, so a replay proves that it
// reproduced its recording. It covers, in this order:
// - the frame count;
// - every active object of the loaded scenes in walk order (scene order, then hierarchy): its world
//   position to 1/1000 of a unit and its rotation to 1/10000 per quaternion component (the sign
//   chosen so q and -q hash alike);
// - with the game: every Health's current value (active or not) to 1/1000, the flying drone's six
//   counters, the balances, the current level index and every level's saved progress.
// Quantising keeps the hash about the state the game shows, not the last bits of float arithmetic.
#include <cstdint>
#include <string>

#include "RunReport.h"

namespace platform {
class Engine;
}

namespace app {

// FNV-1a over 64-bit words.
class DigestBuilder {
public:
    void Add(std::int64_t value);
    // Rounds `value * scale` to a whole number; non-finite values hash as a marker of their own.
    void AddQuantised(double value, double scale);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t ComputeDigest(const platform::Engine& engine, const RunReport& saved);
std::string DigestText(std::uint64_t digest);

}  // namespace app
