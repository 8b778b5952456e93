#pragma once
// TypeRegistry: every component and data-asset type the content can name. A TypeInfo carries the full
// dotted name ("Game.Combat.Health"), the creation menu path, a factory, the base type, the phase mask
// and the table of bindable methods (name, argument kind, typed invoker).
//
// Registration is explicit: each namespace has one Register...Types(TypeRegistry&) function, called
// from one place. Registering a type again keeps its first name, menu path and base and adds the
// methods it did not have yet (a method already there under the same name and argument kind is kept),
// so repeated registration is harmless and never drops a method. Types may be registered before their
// base types; the link to the base is made when the base arrives.
//
//   registry.Register<Health, Behaviour>("Game.Combat.Health", "Game/Combat/Health")
//       .Method<&Health::Damage>("Damage")
//       .Method<&Health::Kill>("Kill");
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/reflect/BindArg.h"

namespace platform {

class Archive;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const std::type_info* objectType = nullptr;  // for object arguments: the accepted type
    // For object arguments: true for an object of the accepted type or of any type derived from it.
    bool (*isObjectType)(const Object*) = nullptr;
    void (*invoke)(Object& target, const BindArg& arg) = nullptr;
    bool Accepts(const Object* argument) const;
};

enum class TypeKind : std::uint8_t { Object, Component, Behaviour, DataAsset };

struct TypeInfo {
    std::string fullName;
    std::string menuPath;
    std::type_index type{typeid(void)};
    const TypeInfo* base = nullptr;
    // The base's C++ type; `base` is filled in once that type is registered (in any order).
    std::type_index baseType{typeid(void)};
    TypeKind kind = TypeKind::Object;
    PhaseMask phases = 0;
    // Null for abstract types.
    std::function<std::unique_ptr<Object>()> factory;
    bool (*isInstance)(const Object*) = nullptr;
    // A deque: listeners keep pointers to their resolved method while later registrations add more.
    std::deque<MethodInfo> methods;

    bool isAbstract() const { return !factory; }
    // Looks up a bindable method here or on a base type; null if none takes that argument kind.
    const MethodInfo* FindMethod(std::string_view name, ArgKind arg) const;
    // Any overload of that name (for error messages).
    bool HasMethodNamed(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;
    // Short name after the last dot.
    std::string_view shortName() const;
};

namespace detail {
template <auto M>
struct MethodTraits;
template <class C, class R, R (C::*M)()>
struct MethodTraits<M> {
    using Class = C;
    using Arg = void;
};
template <class C, class R, R (C::*M)() const>
struct MethodTraits<M> {
    using Class = C;
    using Arg = void;
};
template <class C, class R, class A, R (C::*M)(A)>
struct MethodTraits<M> {
    using Class = C;
    using Arg = A;
};
template <class C, class R, class A, R (C::*M)(A) const>
struct MethodTraits<M> {
    using Class = C;
    using Arg = A;
};
}  // namespace detail

class TypeRegistry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // Registers a public method taking no argument or one bindable argument.
    template <auto M>
    TypeBuilder& Method(std::string_view name) {
        using Traits = detail::MethodTraits<M>;
        using Arg = typename Traits::Arg;
        static_assert(std::is_base_of_v<typename Traits::Class, T>);
        MethodInfo m;
        m.name = std::string(name);
        if constexpr (std::is_void_v<Arg>) {
            m.arg = ArgKind::None;
            m.invoke = [](Object& target, const BindArg&) { (static_cast<T&>(target).*M)(); };
        } else {
            using A = ArgTraitsOf<Arg>;
            m.arg = A::kind;
            if constexpr (A::kind == ArgKind::Object) {
                m.objectType = &A::ObjectType();
                m.isObjectType = &A::IsInstance;
            }
            m.invoke = [](Object& target, const BindArg& a) { (static_cast<T&>(target).*M)(A::From(a)); };
        }
        for (const MethodInfo& existing : info_.methods)
            if (existing.name == m.name && existing.arg == m.arg) return *this;
        info_.methods.push_back(std::move(m));
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    TypeRegistry& registry_;
    TypeInfo& info_;
};

class TypeRegistry {
public:
    // The process-wide registry.
    static TypeRegistry& Global();

    template <class T, class Base = void>
    TypeBuilder<T> Register(std::string fullName, std::string menuPath = {}) {
        auto [info, fresh] = Emplace(std::type_index(typeid(T)), fullName);
        if (fresh) {
            info->fullName = std::move(fullName);
            info->menuPath = std::move(menuPath);
            if constexpr (!std::is_void_v<Base>) {
                static_assert(std::is_base_of_v<Base, T>);
                info->baseType = std::type_index(typeid(Base));
            }
            LinkBases();
            info->isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                info->kind = TypeKind::Behaviour;
                info->phases = PhasesOf<T>();
            } else if constexpr (std::is_base_of_v<Component, T>) {
                info->kind = TypeKind::Component;
            } else if constexpr (std::is_base_of_v<DataAsset, T>) {
                info->kind = TypeKind::DataAsset;
            }
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info->factory = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
            }
            return TypeBuilder<T>(*this, *info);
        }
        // Already registered: methods named now are merged into the existing entry.
        return TypeBuilder<T>(*this, *info);
    }

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of an object's dynamic type (walking to the nearest registered base).
    const TypeInfo* TypeOf(const Object& object) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    std::pair<TypeInfo*, bool> Emplace(std::type_index type, std::string_view fullName);
    void LinkBases();
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

// Registers the engine's own core types (Transform, Behaviour, DataAsset, ...).
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace platform
