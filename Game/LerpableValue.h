#pragma once
// An interpolated value that moves towards a target a little each frame: every Resolve closes the
// fraction `m_speed` x deltaTime of the remaining gap (clamped to [0, 1], so it never overshoots and a
// negative frame time leaves it where it started).
#include "platform/core/Archive.h"
#include "platform/core/Math.h"

namespace Game {

template <class T>
class LerpableValue {
public:
    LerpableValue() = default;
    explicit LerpableValue(float acceleration) : m_speed(acceleration) {}
    LerpableValue(const LerpableValue&) = default;
    LerpableValue(LerpableValue&&) = default;
    LerpableValue& operator=(const LerpableValue&) = default;
    LerpableValue& operator=(LerpableValue&&) = default;
    virtual ~LerpableValue() = default;

    const T& value() const { return value_; }

    // Callers pass the current value as `from` and their target as `to`.
    const T& Resolve(T from, T to, float deltaTime) {
        value_ = Lerp(from, to, m_speed * deltaTime);
        return value_;
    }

    virtual T Lerp(T from, T to, float t) const = 0;

    virtual void Serialize(platform::Archive& archive) { archive.Field("m_speed", m_speed); }

    float m_speed = 1.0f;

private:
    T value_{};
};

class LerpableFloat : public LerpableValue<float> {
public:
    using LerpableValue::LerpableValue;

    float Lerp(float from, float to, float t) const override { return platform::math::Lerp(from, to, t); }
};

}  // namespace Game
