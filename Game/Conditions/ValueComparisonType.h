#pragma once
// How a condition compares a value with the authored `comparedTo`.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::Conditions {

enum class ValueComparisonType : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,
    GreaterThan = 3,
    GreaterThanOrEqual = 4,
    LessThanOrEqual = 5,
};

inline std::span<const platform::EnumEntry> EnumEntries(ValueComparisonType*) {
    static constexpr std::array<platform::EnumEntry, 6> entries{{
        {"Equal", 0},
        {"NotEqual", 1},
        {"LessThan", 2},
        {"GreaterThan", 3},
        {"GreaterThanOrEqual", 4},
        {"LessThanOrEqual", 5},
    }};
    return entries;
}

inline bool IsKnownComparison(ValueComparisonType type) {
    return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) <= 5;
}

// Exact comparison; a type outside the table gives false.
template <class T>
bool Compare(const T& value, const T& comparedTo, ValueComparisonType type) {
    switch (type) {
        case ValueComparisonType::Equal:
            return value == comparedTo;
        case ValueComparisonType::NotEqual:
            return value != comparedTo;
        case ValueComparisonType::LessThan:
            return value < comparedTo;
        case ValueComparisonType::GreaterThan:
            return value > comparedTo;
        case ValueComparisonType::GreaterThanOrEqual:
            return value >= comparedTo;
        case ValueComparisonType::LessThanOrEqual:
            return value <= comparedTo;
    }
    return false;
}

// Floats: Equal and NotEqual allow `maxDifference`; the orderings compare exactly. Under IEEE rules a NaN
// on either side makes every test false, NotEqual included.
inline bool CompareFloat(float value, float comparedTo, float maxDifference, ValueComparisonType type) {
    switch (type) {
        case ValueComparisonType::Equal:
            return std::fabs(value - comparedTo) <= maxDifference;
        case ValueComparisonType::NotEqual:
            return std::fabs(value - comparedTo) > maxDifference;
        default:
            return Compare(value, comparedTo, type);
    }
}

}  // namespace Game::Conditions
