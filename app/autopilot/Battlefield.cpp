/*
 * Gathers the units and lock-on indicators of the running engine and answers questions about them:
 * who is alive, on which side, where to aim, where the lock marker sits. Refresh comes first in a
 * frame, since the counts and FindLockMarker read only the lists it last filled. The object walk
 * behind those lists is repeated only when the engine or the hierarchy version changes, while the
 * filter for active objects runs on every Refresh.
 */
#include "app/autopilot/Battlefield.h"

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/Health.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/Custom/TargetLockedIndicator.h"
#include "Game/UI/IndicatorUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace app {

using Game::Custom::SquadUnit;

Battlefield::Battlefield() {
    unitScratch_.reserve(512);
    units_.reserve(512);
    lockScratch_.reserve(16);
    locks_.reserve(16);
}

namespace {
// Whether a lookup of the active objects lists `c`.
bool Listed(const platform::Component& c) {
    return !c.destroyRequested() && !c.gameObject().destroyRequested() && c.gameObject().activeInHierarchy();
}
}  // namespace

void Battlefield::Rebuild(const platform::Engine& engine) {
    knownEngine_ = &engine;
    knownVersion_ = platform::GameObject::hierarchyVersion();
    unitScratch_.clear();
    lockScratch_.clear();
    // One walk for both lists (each in the order its own lookup would give).
    engine.VisitLoadedObjects(true, [this](platform::GameObject& g) {
        // Both lists grow across the whole walk, so this counts on GetComponents appending.
        g.GetComponents(unitScratch_);
        g.GetComponents(lockScratch_);
        return true;
    });
}

void Battlefield::Refresh(const platform::Engine& engine) {
    // The scratch lists hold raw pointers that are dereferenced below, so an unchanged version has
    // to mean that none of them has been freed.
    if (&engine != knownEngine_ || platform::GameObject::hierarchyVersion() != knownVersion_) Rebuild(engine);
    units_.clear();
    for (SquadUnit* unit : unitScratch_)
        if (unit && Listed(*unit)) units_.emplace_back(unit);
    locks_.clear();
    for (Game::Custom::TargetLockedIndicator* lock : lockScratch_)
        if (lock && Listed(*lock)) locks_.emplace_back(lock);
}

// Leaves the scratch lists and the known version alone, so the next Refresh can refill without a
// new walk.
void Battlefield::Clear() {
    units_.clear();
    locks_.clear();
}

bool Battlefield::IsAlive(const SquadUnit& unit) {
    if (unit.isDead || unit.destroyRequested() || !unit.gameObject().activeInHierarchy()) return false;
    // A unit without a Health component counts as alive until isDead is set.
    const Game::Combat::Health* health = unit.health.get();
    return !health || health->isAlive();
}

bool Battlefield::IsEnemy(const SquadUnit& unit) {
    return !unit.isPlayerSquad;
}

platform::Vector3 Battlefield::AimPoint(const SquadUnit& unit) {
    if (const auto* target = unit.gameObject().GetComponentInChildren<Game::Combat::CombatTarget>())
        return target->position();
    return unit.transform().position();
}

float Battlefield::HealthFraction(const SquadUnit& unit) {
    const Game::Combat::Health* health = unit.health.get();
    // The negated test also catches a NaN maximum; such units report full health. Otherwise 30 of
    // 120 gives 0.25.
    if (!health || !(health->maxHealth() > 0.0f)) return 1.0f;
    return health->currentHealth() / health->maxHealth();
}

int Battlefield::aliveEnemies() const {
    int n = 0;
    // A reference can have gone null since the last Refresh, hence the check before use.
    for (const auto& ref : units_)
        if (const SquadUnit* unit = ref.get(); unit && IsEnemy(*unit) && IsAlive(*unit)) ++n;
    return n;
}

int Battlefield::aliveAllies() const {
    int n = 0;
    for (const auto& ref : units_)
        if (const SquadUnit* unit = ref.get(); unit && !IsEnemy(*unit) && IsAlive(*unit)) ++n;
    return n;
}

// The first indicator with a visible pointer wins; on false, screenPoint keeps its old value.
bool Battlefield::FindLockMarker(platform::Vector2& screenPoint) const {
    for (const auto& ref : locks_) {
        Game::Custom::TargetLockedIndicator* lock = ref.get();
        if (!lock || !lock->isActiveAndEnabled()) continue;
        Game::UI::IndicatorUI* marker = lock->indicator.get();
        if (!marker) continue;
        const platform::RectTransform* pointer = marker->pointer().get();
        if (!pointer || !pointer->gameObject().activeInHierarchy()) continue;
        screenPoint = pointer->GetScreenRect().center();
        return true;
    }
    return false;
}

}  // namespace app
