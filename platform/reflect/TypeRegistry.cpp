/*
 * Keeps one TypeInfo per registered C++ type and answers lookups by name, type and method.
 * Register gets the entry from Emplace, fills it in and has LinkBases connect it to its base and
 * to types waiting for it. Method lookup and IsA follow those links, so they stop at a base that
 * is not registered.
 */
#include "platform/reflect/TypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
        case ArgKind::Vector3: return "vector3";
    }
    return "?";
}

// Null is accepted for an object parameter, and kinds other than Object are not judged here.
bool MethodInfo::Accepts(const Object* argument) const {
    if (arg != ArgKind::Object || !argument || !objectType) return true;
    // The parameter's type or any type derived from it, registered or not.
    if (isObjectType) return isObjectType(argument);
    if (typeid(*argument) == *objectType) return true;
    for (const TypeInfo* t = TypeRegistry::Global().TypeOf(*argument); t; t = t->base)
        if (t->type == std::type_index(*objectType)) return true;
    return false;
}

// Searches from the derived type upward, so a derived entry wins over a base entry of the same
// name and kind. Kinds must be equal: SetActive on GameObject is found for Bool, but asking for
// Int gives null.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, ArgKind argKind) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name && m.arg == argKind) return &m;
    return nullptr;
}

bool TypeInfo::HasMethodNamed(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) return true;
    return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::string_view TypeInfo::shortName() const {
    std::string_view n = fullName;
    std::size_t dot = n.rfind('.');
    // In Game.Combat.Health the last dot is at index 11, so the view starts at 12 and gives
    // Health.
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// A new entry has only its type set; Register fills in the rest when the flag is true. Entries are
// held by pointer, so their addresses survive growth of types_.
std::pair<TypeInfo*, bool> TypeRegistry::Emplace(std::type_index type, std::string_view fullName) {
    if (auto it = byType_.find(type); it != byType_.end()) return {it->second, false};
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byType_[type] = raw;
    byName_[std::string(fullName)] = raw;
    return {raw, true};
}

// Scans all types after each new registration, because the new one may be the base an earlier one
// waits for; void means no base was given.
void TypeRegistry::LinkBases() {
    for (auto& t : types_)
        if (!t->base && t->baseType != std::type_index(typeid(void)))
            if (auto it = byType_.find(t->baseType); it != byType_.end()) t->base = it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    auto it = byName_.find(std::string(fullName));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The lookup uses the object's exact dynamic type, not the static type of the reference.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(std::type_index(typeid(object))); }

void RegisterCoreTypes(TypeRegistry& r) {
    r.Register<Object>("Object");
    r.Register<GameObject, Object>("GameObject")
        .Method<static_cast<void (GameObject::*)(bool)>(&GameObject::SetActive)>("SetActive");
    r.Register<Component, Object>("Component");
    r.Register<Transform, Component>("Transform");
    // The cast picks the overload taking a bool, which gives the method the kind Bool. Types
    // registered with Behaviour as their base find set_enabled through the base link.
    r.Register<Behaviour, Component>("Behaviour")
        .Method<static_cast<void (Behaviour::*)(bool)>(&Behaviour::enabled)>("set_enabled");
    r.Register<DataAsset, Object>("DataAsset");
}

}  // namespace platform
