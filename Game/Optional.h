#pragma once
// Optional values: an authored value with an on/off switch, so that a component can tell a
// switched-off setting from a configured one. `value` is kept and readable either way.
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Game {

template <class T>
class Optional {
public:
    using ValueType = T;

    Optional() = default;
    // Switched as given, holding the type's default. Only a real bool selects this form, so that a
    // text literal or a number is taken as the value.
    template <class B>
        requires std::same_as<B, bool>
    explicit Optional(B enabledFlag) : enabled(enabledFlag) {}
    // Switched on, holding `initialValue`.
    Optional(T initialValue) : enabled(true), value(std::move(initialValue)) {}
    Optional(bool enabledFlag, T initialValue) : enabled(enabledFlag), value(std::move(initialValue)) {}

    void Serialize(platform::Archive& archive) {
        archive.Field("enabled", enabled);
        archive.Field("value", value);
    }

    bool enabled = false;
    T value{};
};

class OptionalString : public Optional<std::string> {
public:
    using Optional::Optional;
};

class OptionalInt : public Optional<std::int32_t> {
public:
    using Optional::Optional;
};

class OptionalFloat : public Optional<float> {
public:
    using Optional::Optional;
};

class OptionalGameObject : public Optional<platform::Ref<platform::GameObject>> {
public:
    using Optional::Optional;
};

class OptionalLayerMask : public Optional<platform::LayerMask> {
public:
    using Optional::Optional;
};

// `x` and `y` read and write the components of `value` directly.
class OptionalVector2 : public Optional<platform::Vector2> {
public:
    using Optional::Optional;

    float x() const { return value.x; }
    void x(float v) { value.x = v; }
    float y() const { return value.y; }
    void y(float v) { value.y = v; }
};

}  // namespace Game
