#pragma once
// What target searches accept: the point to aim at and whether the unit may be attacked now.
#include "platform/core/Math.h"

namespace Game::Combat {

class ICombatTarget {
public:
    virtual ~ICombatTarget() = default;
    virtual platform::Vector3 position() const = 0;
    virtual bool canBeAttacked() const = 0;
};

}  // namespace Game::Combat
