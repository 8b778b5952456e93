#pragma once
// Random constants: a value drawn from the engine's global random source on first read and then kept
// for the lifetime of the instance (a reused pooled object keeps its draw; a data asset keeps it while
// loaded). The draw is run-time state: an instance made from authored data (load or clone) starts
// undrawn. Reading is logically const, so the drawn value is a mutable cache.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Archive.h"
#include "platform/core/Random.h"

namespace Game {

template <class T>
class RandomConstantValue {
public:
    RandomConstantValue() = default;
    RandomConstantValue(const RandomConstantValue&) = default;
    RandomConstantValue(RandomConstantValue&&) = default;
    RandomConstantValue& operator=(const RandomConstantValue&) = default;
    RandomConstantValue& operator=(RandomConstantValue&&) = default;
    virtual ~RandomConstantValue() = default;

    const T& value() const { return Resolve(); }

    // The drawn value, drawing it first if nothing has been drawn yet.
    const T& Resolve() const {
        if (!isIntitalized) ForceResolve();
        return m_value;
    }

    // Draws again unconditionally, stores the draw and returns it.
    virtual T ForceResolve() const = 0;

    virtual void Serialize(platform::Archive&) {}

protected:
    void Store(T drawn) const {
        m_value = drawn;
        isIntitalized = true;
    }

    mutable bool isIntitalized = false;
    mutable T m_value{};
};

template <class T>
class RandomBetweenTwoConstants : public RandomConstantValue<T> {
public:
    RandomBetweenTwoConstants() = default;
    // Stores the bounds; nothing is drawn yet.
    RandomBetweenTwoConstants(T min, T max) : _min(min), _max(max) {}

    void Serialize(platform::Archive& archive) override {
        archive.Field("_min", _min);
        archive.Field("_max", _max);
    }

protected:
    T _min{};
    T _max{};
};

// Uniform between `_min` and `_max`, both ends included (in either order).
class RandomFloatBetweenTwoConstants : public RandomBetweenTwoConstants<float> {
public:
    using RandomBetweenTwoConstants::RandomBetweenTwoConstants;

    float ForceResolve() const override {
        const float drawn = platform::Random::Range(_min, _max);
        Store(drawn);
        return drawn;
    }
};

// Uniform over the integers from `_min` to `_max`, both ends included. Reversed bounds draw over the
// same integers as the ordered pair, like the float range.
class RandomIntBetweenTwoConstants : public RandomBetweenTwoConstants<std::int32_t> {
public:
    using RandomBetweenTwoConstants::RandomBetweenTwoConstants;

    std::int32_t ForceResolve() const override {
        const std::int32_t lo = std::min(_min, _max);
        const std::int32_t hi = std::max(_min, _max);
        std::int32_t drawn;
        // The engine's integer range excludes its upper end, so it is asked for [lo, hi + 1).
        if (hi < std::numeric_limits<std::int32_t>::max())
            drawn = platform::Random::Range(lo, hi + 1);
        else if (lo > std::numeric_limits<std::int32_t>::min())
            drawn = platform::Random::Range(lo - 1, hi) + 1;
        else
            drawn = static_cast<std::int32_t>(platform::Random::NextUInt());
        Store(drawn);
        return drawn;
    }
};

}  // namespace Game
