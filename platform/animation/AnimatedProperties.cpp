/*
 * Keeps one shared list of float properties, filled on first use with the enabled flag of
 * Behaviour; Add extends it or replaces an entry, and Find searches it from a type up through its
 * bases.
 */
#include "platform/animation/AnimatedProperties.h"

#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {
namespace {

// A deque: animators keep pointers to entries while more are registered.
std::deque<AnimatedFloatProperty>& Table() {
    static std::deque<AnimatedFloatProperty> table = [] {
        std::deque<AnimatedFloatProperty> t;
        t.push_back({std::type_index(typeid(Behaviour)), "enabled",
                     [](const Object& o) { return static_cast<const Behaviour&>(o).enabled() ? 1.0f : 0.0f; },
                     [](Object& o, float v) { static_cast<Behaviour&>(o).enabled(v > 0.5f); }});
        return t;
    }();
    return table;
}

}  // namespace

void AnimatedProperties::Add(std::type_index type, std::string_view name,
                             std::function<float(const Object&)> get,
                             std::function<void(Object&, float)> set) {
    // Replacing the functions in place keeps pointers from Find valid, and they pick up the new
    // accessors.
    for (AnimatedFloatProperty& p : Table()) {
        if (p.type == type && p.name == name) {
            p.get = std::move(get);
            p.set = std::move(set);
            return;
        }
    }
    Table().push_back({type, std::string(name), std::move(get), std::move(set)});
}

const AnimatedFloatProperty* AnimatedProperties::Find(const TypeInfo& type, std::string_view name) {
    // Types form the outer loop, so a subclass's entry wins over a base's entry of the same name,
    // whichever was registered first.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const AnimatedFloatProperty& p : Table())
            if (p.type == t->type && p.name == name) return &p;
    return nullptr;
}

}  // namespace platform
