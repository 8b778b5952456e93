/*
 * Limits numbers to a range or wraps them to its opposite end. The public overloads for float and
 * integer forward to shared templates, so both types follow the same rules.
 */
#include "Game/MathUtility.h"

namespace Game {

namespace {

template <class T>
T Looped(T value, T min, T max) {
    // For the range 0 to 5, 7 gives 0 and -3 gives 5, while 0 and 5 themselves stay unchanged.
    if (value > max) return min;
    if (value < min) return max;
    return value;
}

template <class T>
T Limited(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

template <class T>
T ClampBy(ClampType clampType, T value, T min, T max) {
    switch (clampType) {
        case ClampType::None:
            return value;
        case ClampType::Looped:
            return Looped(value, min, max);
        case ClampType::Default:
            break;
    }
    // Default leaves the switch to get here, and so does a value outside the enum, so each path
    // returns a number.
    return Limited(value, min, max);
}

}  // namespace

float MathUtility::ClampLooped(float value, float min, float max) {
    return Looped(value, min, max);
}

std::int32_t MathUtility::ClampLooped(std::int32_t value, std::int32_t min, std::int32_t max) {
    return Looped(value, min, max);
}

std::int32_t MathUtility::Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
    return Limited(value, min, max);
}

float MathUtility::Clamp(ClampType clampType, float value, float min, float max) {
    return ClampBy(clampType, value, min, max);
}

std::int32_t MathUtility::Clamp(ClampType clampType, std::int32_t value, std::int32_t min, std::int32_t max) {
    return ClampBy(clampType, value, min, max);
}

}  // namespace Game
