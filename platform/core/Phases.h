#pragma once
// Per-phase registration: a behaviour joins a phase list only when its class overrides that callback.
// `&T::Update` has another type than `&Behaviour::Update` exactly when some class between Behaviour
// and T declares Update, which is how PhasesOf<T>() decides at compile time. Callbacks must therefore
// be public in the classes that override them.
#include <cstdint>
#include <type_traits>

namespace platform {

enum class Phase : std::uint32_t {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    WillRenderObject = 1u << 3,
    TriggerEnter = 1u << 4,
    TriggerStay = 1u << 5,
    TriggerExit = 1u << 6,
    CollisionEnter = 1u << 7,
    CollisionStay = 1u << 8,
    CollisionExit = 1u << 9,
};

using PhaseMask = std::uint32_t;
constexpr PhaseMask kAllPhases = 0x3FF;

constexpr PhaseMask operator|(Phase a, Phase b) { return PhaseMask(a) | PhaseMask(b); }

class Behaviour;

template <class T>
constexpr PhaseMask PhasesOf();

}  // namespace platform
