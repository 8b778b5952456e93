#pragma once
// AnimatedProperties: the float properties of components that clips may key, by component type and
// property name. Registration is explicit, next to a module's type registration:
//
//   AnimatedProperties::Float<Light>("intensity",
//       [](const Light& l) { return l.intensity(); }, [](Light& l, float v) { l.intensity(v); });
//
// Lookups walk the registered base types, so a property of a base class serves its subclasses.
// Built in: "enabled" of every Behaviour (a value above 0.5 enables it).
// Transform properties are not listed here: the animator writes them directly (see AnimationClip).
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Object;
struct TypeInfo;

struct AnimatedFloatProperty {
    std::type_index type{typeid(void)};
    std::string name;
    std::function<float(const Object&)> get;
    std::function<void(Object&, float)> set;
};

class AnimatedProperties {
public:
    template <class T>
    static void Float(std::string_view name, float (*get)(const T&), void (*set)(T&, float)) {
        Add(
            std::type_index(typeid(T)), name,
            [get](const Object& o) { return get(static_cast<const T&>(o)); },
            [set](Object& o, float v) { set(static_cast<T&>(o), v); });
    }
    static void Add(std::type_index type, std::string_view name, std::function<float(const Object&)> get,
                    std::function<void(Object&, float)> set);
    // The property of that name on the type or its nearest registered base, or null.
    static const AnimatedFloatProperty* Find(const TypeInfo& type, std::string_view name);
};

}  // namespace platform
