/*
 * Reduces the state at the end of a run to one number. ComputeDigest walks the engine's objects
 * and the saved progress and feeds each value to a DigestBuilder, fractions by way of
 * AddQuantised. The hash depends on order, so adding, dropping or moving a value changes the
 * digests of all runs.
 */
#include "Digest.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#if DS_HAS_GAME
#include "Game/Combat/Health.h"
#include "Game/Custom/PlayerDrone.h"
#endif

namespace app {

// Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
// order.
void DigestBuilder::Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        hash_ ^= bits & 0xffu;
        hash_ *= 1099511628211ull;
        bits >>= 8;
    }
}

void DigestBuilder::AddQuantised(double value, double scale) {
    const double scaled = value * scale;
    // llround needs a result that fits in 64 bits, and 9.0e18 lies just under 2^63. Larger values
    // share the marker of the infinity with their sign.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18) {
        Add(std::isnan(scaled) ? 0x7ff8dead : scaled > 0 ? 0x7ff0 : -0x7ff0);
        return;
    }
    Add(std::llround(scaled));
}

std::uint64_t ComputeDigest(const platform::Engine& engine, const RunReport& saved) {
    DigestBuilder d;
    d.Add(engine.time().frameCount);
    std::int64_t objects = 0;
    engine.VisitLoadedObjects(false, [&](platform::GameObject& object) {
        const platform::Transform& t = object.transform();
        const auto p = t.position();
        auto q = t.rotation();
        // Makes the first nonzero component of w, x, y, z positive: (0, 0, 0, -1) in x, y, z, w
        // order becomes (0, 0, 0, 1).
        if (q.w < 0 || (q.w == 0 && (q.x < 0 || (q.x == 0 && (q.y < 0 || (q.y == 0 && q.z < 0)))))) q = -q;
        for (double v : {double(p.x), double(p.y), double(p.z)}) d.AddQuantised(v, 1000.0);
        for (double v : {double(q.x), double(q.y), double(q.z), double(q.w)}) d.AddQuantised(v, 10000.0);
        ++objects;
        return true;
    });
    d.Add(objects);
#if DS_HAS_GAME
    std::vector<Game::Combat::Health*> healths;
    engine.FindObjectsOfType(healths, true);
    d.Add(static_cast<std::int64_t>(healths.size()));
    for (const auto* h : healths) d.AddQuantised(h->currentHealth(), 1000.0);
    if (const auto* drone = engine.FindObjectOfType<Game::Custom::PlayerDrone>()) {
        for (double v : {double(drone->menKilled()), double(drone->airVehcilesDestroyed()),
                         double(drone->vehiclesDestroyed()), double(drone->turretsDestroyed()),
                         double(drone->alliesDead()), double(drone->enemiesKilled())})
            d.AddQuantised(v, 1.0);
    }
#endif
    d.Add(saved.balances.coins);
    d.Add(saved.balances.gems);
    d.Add(saved.balances.cash);
    d.Add(saved.currentLevelIndex);
    for (const LevelProgress& level : saved.levels) {
        // Packs both flags into one value: 3 is unlocked and completed.
        d.Add((level.unlocked ? 1 : 0) | (level.completed ? 2 : 0));
        d.Add(level.score);
        d.Add(level.highScore);
    }
    return d.value();
}

std::string DigestText(std::uint64_t digest) {
    return fmt::format("{:016x}", digest);
}

}  // namespace app
