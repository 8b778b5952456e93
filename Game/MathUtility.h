#pragma once
// Clamping helpers for floats and integers.
#include <cstdint>

#include "Game/Axis.h"

namespace Game {

class MathUtility {
public:
    MathUtility() = delete;

    // A value beyond one end jumps to the other end, whatever the distance (not a modulo):
    // `min` when value > max, `max` when value < min, otherwise `value`.
    static float ClampLooped(float value, float min, float max);
    static std::int32_t ClampLooped(std::int32_t value, std::int32_t min, std::int32_t max);

    // `value` limited to [min, max]; checked against `min` first, so a reversed range yields `min`
    // for values below it and `max` otherwise.
    static std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max);

    // None: unchanged; Looped: ClampLooped; Default and any other value: limited to [min, max].
    static float Clamp(ClampType clampType, float value, float min, float max);
    static std::int32_t Clamp(ClampType clampType, std::int32_t value, std::int32_t min, std::int32_t max);
};

}  // namespace Game
