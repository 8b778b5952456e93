#pragma once
// Turns an Axis into a direction.
#include "Game/Axis.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Game {

class AxisUtility {
public:
    AxisUtility() = delete;

    // The world unit vector of the axis; (0, 0, 0) for a value outside the enumeration.
    static platform::Vector3 Resolve(Axis axis);
    // The same direction taken from `local`: its right, up or forward vector or their negations;
    // (0, 0, 0) for a value outside the enumeration.
    static platform::Vector3 Resolve(Axis axis, const platform::Transform& local);
};

}  // namespace Game
