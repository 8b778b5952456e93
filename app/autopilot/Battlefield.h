#pragma once
// Battlefield: the fighting units and the lock-on marker as the player sees them.
//
// Refresh (a few times per second) lists the squad units of the loaded scenes and the lock markers;
// between refreshes the lists are read through references that never dangle, so a unit destroyed in
// between simply drops out. Per unit it offers what the screen shows: friend or foe, alive, the
// high-value marker, the kind, where it is (its aim point) and how much health its bar shows.
// Which units and markers exist (active or not) is kept from the last walk of the scenes while the
// hierarchy is unchanged (GameObject::hierarchyVersion), so a refresh only reads which of them are
// active: the same lists a fresh walk gives, without the walk. The lists are reserved for a large
// battle and keep their storage: a refresh allocates nothing unless a battle has more units than any
// before.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Engine;
}  // namespace platform

namespace Game::Custom {
class SquadUnit;
class TargetLockedIndicator;
}  // namespace Game::Custom

namespace app {

class Battlefield {
public:
    Battlefield();
    void Refresh(const platform::Engine& engine);
    void Clear();

    // Alive: not dead, active, its health above 0.
    static bool IsAlive(const Game::Custom::SquadUnit& unit);
    static bool IsEnemy(const Game::Custom::SquadUnit& unit);
    // Where to aim: the unit's combat-target aim point, else its position.
    static platform::Vector3 AimPoint(const Game::Custom::SquadUnit& unit);
    // Its health as a fraction (1 without health).
    static float HealthFraction(const Game::Custom::SquadUnit& unit);

    const std::vector<platform::Ref<Game::Custom::SquadUnit>>& units() const { return units_; }
    int aliveEnemies() const;
    int aliveAllies() const;
    // Whether a lock marker shows, and where on the screen.
    bool FindLockMarker(platform::Vector2& screenPoint) const;

private:
    void Rebuild(const platform::Engine& engine);

    // Every unit and marker of the loaded scenes, active or not, in hierarchy order, and what they
    // were listed from.
    const platform::Engine* knownEngine_ = nullptr;
    std::uint64_t knownVersion_ = 0;
    std::vector<Game::Custom::SquadUnit*> unitScratch_;
    std::vector<Game::Custom::TargetLockedIndicator*> lockScratch_;
    std::vector<platform::Ref<Game::Custom::SquadUnit>> units_;
    std::vector<platform::Ref<Game::Custom::TargetLockedIndicator>> locks_;
};

}  // namespace app
