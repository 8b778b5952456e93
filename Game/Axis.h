#pragma once
// Small enumerations shared by the utility library and the components that embed it.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game {

// A world or local axis, or its negation (see AxisUtility::Resolve).
enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2, X_Negative = 3, Y_Negative = 4, Z_Negative = 5 };

// How MathUtility::Clamp keeps a value inside a range.
enum class ClampType : std::int32_t { None = 0, Default = 1, Looped = 2 };

// Looping modes; there is no value 2.
enum class LoopType : std::int32_t { None = 0, Closed = 1, PingPong = 3 };

inline std::span<const platform::EnumEntry> EnumEntries(Axis*) {
    static constexpr platform::EnumEntry e[] = {{"X", 0},          {"Y", 1},          {"Z", 2},
                                                {"X_Negative", 3}, {"Y_Negative", 4}, {"Z_Negative", 5}};
    return e;
}
inline std::span<const platform::EnumEntry> EnumEntries(ClampType*) {
    static constexpr platform::EnumEntry e[] = {{"None", 0}, {"Default", 1}, {"Looped", 2}};
    return e;
}
inline std::span<const platform::EnumEntry> EnumEntries(LoopType*) {
    static constexpr platform::EnumEntry e[] = {{"None", 0}, {"Closed", 1}, {"PingPong", 3}};
    return e;
}

}  // namespace Game
