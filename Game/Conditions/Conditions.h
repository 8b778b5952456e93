#pragma once
// The value conditions for bool, integer and float values, and floats taken as a ratio of a total.
#include <cstdint>

#include "Game/Conditions/Condition.h"
#include "Game/Conditions/ValueComparisonType.h"
#include "platform/core/Archive.h"

namespace Game::Conditions {

namespace detail {
// The authoring tool keeps these fields at 0 or above; content read from a file gets the same floor.
inline void ReadNonNegative(platform::Archive& archive, const char* name, float& value) {
    archive.Field(name, value);
    if (archive.isReading() && value < 0.0f) value = 0.0f;
}
}  // namespace detail

class BoolCondition : public Condition<bool> {
public:
    bool IsValid(const bool& value) const override { return value == comparedTo; }
};

class IntCondition : public Condition<std::int32_t> {
public:
    bool IsValid(const std::int32_t& value) const override { return Compare(value, comparedTo, type); }

    void Serialize(platform::Archive& archive) override {
        Condition::Serialize(archive);
        archive.Field("type", type);
    }

    ValueComparisonType type = ValueComparisonType::Equal;
};

class FloatCondition : public Condition<float> {
public:
    bool IsValid(const float& value) const override {
        return CompareFloat(value, comparedTo, maxDifferenceForEquality, type);
    }

    void Serialize(platform::Archive& archive) override {
        Condition::Serialize(archive);
        detail::ReadNonNegative(archive, "maxDifferenceForEquality", maxDifferenceForEquality);
        archive.Field("type", type);
    }

    float maxDifferenceForEquality = 0.01f;
    ValueComparisonType type = ValueComparisonType::Equal;
};

// Tests `value / totalValue` (a ratio: 0.5 is half) as FloatCondition tests its value. A total of 0
// divides under IEEE rules: a non-zero value gives an infinite ratio, compared as such; a zero value
// gives NaN, for which every test is false.
class PercentageCondition : public Condition<float> {
public:
    bool IsValid(const float& value) const override {
        if (!IsKnownComparison(type)) return false;
        return CompareFloat(value / totalValue, comparedTo, maxDifferenceForEquality, type);
    }

    void Serialize(platform::Archive& archive) override {
        Condition::Serialize(archive);
        detail::ReadNonNegative(archive, "maxDifferenceForEquality", maxDifferenceForEquality);
        detail::ReadNonNegative(archive, "totalValue", totalValue);
        archive.Field("type", type);
    }

    float maxDifferenceForEquality = 0.01f;
    float totalValue = 0.0f;
    ValueComparisonType type = ValueComparisonType::Equal;
};

}  // namespace Game::Conditions
