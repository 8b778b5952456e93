/*
 * Maps an axis to a direction with one switch per overload: constants for world space, the
 * transform's own vectors for local space. Neither overload keeps state.
 */
#include "Game/AxisUtility.h"

namespace Game {

using platform::Vector3;

Vector3 AxisUtility::Resolve(Axis axis) {
    switch (axis) {
        case Axis::X:
            return {1, 0, 0};
        case Axis::Y:
            return {0, 1, 0};
        case Axis::Z:
            return {0, 0, 1};
        case Axis::X_Negative:
            return {-1, 0, 0};
        case Axis::Y_Negative:
            return {0, -1, 0};
        case Axis::Z_Negative:
            return {0, 0, -1};
    }
    // Reached only when the integer behind the enum matches no case, such as 6.
    return {0, 0, 0};
}

// The vectors are read at call time, so a stored result does not follow later turns of the
// transform.
Vector3 AxisUtility::Resolve(Axis axis, const platform::Transform& local) {
    switch (axis) {
        case Axis::X:
            return local.right();
        case Axis::Y:
            return local.up();
        case Axis::Z:
            return local.forward();
        case Axis::X_Negative:
            return -local.right();
        case Axis::Y_Negative:
            return -local.up();
        case Axis::Z_Negative:
            return -local.forward();
    }
    return {0, 0, 0};
}

}  // namespace Game
