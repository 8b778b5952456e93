#pragma once
// CombatTarget: what AI weapons and homing missiles aim at. The aim point is an offset in the object's
// local space (position, rotation and scale apply), recomputed on every read; the unit may be attacked
// while its flag is set and its object is active in the hierarchy.
#include "Game/Combat/ICombatTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace Game::Combat {

class CombatTarget : public platform::Behaviour, public ICombatTarget {
public:
    platform::Vector3 position() const override;
    bool canBeAttacked() const override;

    // Bindable: sets the attackable flag.
    void CanBeAttacked(bool active) { _canBeAttacked = active; }

    void Serialize(platform::Archive& archive) override;

    bool _canBeAttacked = true;
    platform::Vector3 _targetPositionOffset{0.0f, 0.0f, 0.0f};
};

}  // namespace Game::Combat
