/*
 * Carries one argument, of a kind chosen at run time, to a method whose parameter type is fixed at
 * compile time. The sending event writes its value with ArgTraits::To, and the invoker built in
 * TypeBuilder::Method reads it back with From. Neither looks at or sets the kind, so the sender
 * sets it and method lookup has to match kinds beforehand. A parameter type with no specialization
 * here does not compile.
 */
#pragma once
// The argument of a bindable call: what an authored listener passes to the method it names.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

enum class ArgKind : std::uint8_t { None, Int, Float, String, Bool, Object, Vector3 };

std::string_view ArgKindName(ArgKind kind);

// Unused fields keep their defaults, so reading the wrong one gives zero, false, empty or null.
// The text and the object are borrowed and must outlive the call.
struct BindArg {
    ArgKind kind = ArgKind::None;
    std::int32_t i = 0;
    float f = 0.0f;
    bool b = false;
    std::string_view s;
    Object* o = nullptr;
    Vector3 v{0, 0, 0};
};

// The kind of argument a C++ parameter type takes, and the object type for object parameters.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<std::int32_t> {
    static constexpr ArgKind kind = ArgKind::Int;
    static std::int32_t From(const BindArg& a) { return a.i; }
    static void To(BindArg& a, std::int32_t v) { a.i = v; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const BindArg& a) { return a.f; }
    static void To(BindArg& a, float v) { a.f = v; }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const BindArg& a) { return a.b; }
    static void To(BindArg& a, bool v) { a.b = v; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    // Copies the text, so the method may keep it after the borrowed view is gone.
    static std::string From(const BindArg& a) { return std::string(a.s); }
    static void To(BindArg& a, const std::string& v) { a.s = v; }
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view From(const BindArg& a) { return a.s; }
    static void To(BindArg& a, std::string_view v) { a.s = v; }
};
template <>
struct ArgTraits<Vector3> {
    static constexpr ArgKind kind = ArgKind::Vector3;
    static Vector3 From(const BindArg& a) { return a.v; }
    static void To(BindArg& a, const Vector3& v) { a.v = v; }
};
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static const std::type_info& ObjectType() { return typeid(T); }
    static bool IsInstance(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    // An object of another type arrives as null, so a method taking a pointer must be ready for
    // null.
    static T* From(const BindArg& a) { return dynamic_cast<T*>(a.o); }
    static void To(BindArg& a, T* v) { a.o = v; }
};
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<Ref<T>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static const std::type_info& ObjectType() { return typeid(T); }
    static bool IsInstance(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    static Ref<T> From(const BindArg& a) { return Ref<T>(dynamic_cast<T*>(a.o)); }
    static void To(BindArg& a, const Ref<T>& v) { a.o = v.get(); }
};

// Strips const and references, so a parameter of const std::string& uses the std::string traits.
template <class A>
using ArgTraitsOf = ArgTraits<std::remove_cvref_t<A>>;

}  // namespace platform
