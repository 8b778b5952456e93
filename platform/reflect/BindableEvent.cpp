/*
 * Turns an authored listener into a method call. The mode decides the argument kind, Resolve finds
 * the method of that name and kind on the target's registered type and caches it in the listener,
 * and InvokePersistent builds the argument and calls the cached method. Code that changes a
 * listener's target, method or mode afterwards must resolve it again, since a cached method is
 * reused without a check.
 */
#include "platform/reflect/BindableEvent.h"

#include <fmt/format.h>

namespace platform {

std::string_view ListenerModeName(ListenerMode mode) {
    switch (mode) {
        case ListenerMode::Passed: return "passed";
        case ListenerMode::Void: return "void";
        case ListenerMode::Int: return "int";
        case ListenerMode::Float: return "float";
        case ListenerMode::String: return "string";
        case ListenerMode::Bool: return "bool";
        case ListenerMode::Object: return "object";
    }
    return "?";
}

// Only Passed depends on the event: with a float event it gives Float, while Int gives Int
// whatever the event passes. No fixed mode yields Vector3, so such a method is reachable only
// through Passed.
ArgKind ArgKindOfMode(ListenerMode mode, ArgKind passedKind) {
    switch (mode) {
        case ListenerMode::Passed: return passedKind;
        case ListenerMode::Void: return ArgKind::None;
        case ListenerMode::Int: return ArgKind::Int;
        case ListenerMode::Float: return ArgKind::Float;
        case ListenerMode::String: return ArgKind::String;
        case ListenerMode::Bool: return ArgKind::Bool;
        case ListenerMode::Object: return ArgKind::Object;
    }
    return ArgKind::None;
}

// An empty string means success. The cached method is cleared first, so every failure leaves the
// listener unresolved.
std::string BindableEventBase::Resolve(PersistentListener& l) const {
    l.resolved = nullptr;
    Object* target = l.target.get();
    if (!target) return l.target.held() ? "the listener's target no longer exists" : "the listener has no target";
    const TypeInfo* type = TypeRegistry::Global().TypeOf(*target);
    if (!type) return fmt::format("the listener's target type '{}' is not registered", target->TypeName());
    ArgKind kind = ArgKindOfMode(l.mode, passedKind());
    const MethodInfo* m = type->FindMethod(l.method, kind);
    if (!m) {
        if (type->HasMethodNamed(l.method))
            return fmt::format("'{}' has no method '{}' taking {} (listener mode '{}')", type->fullName, l.method,
                               ArgKindName(kind), ListenerModeName(l.mode));
        return fmt::format("'{}' has no bindable method '{}'", type->fullName, l.method);
    }
    if (kind == ArgKind::Object && m->objectType) {
        // A null object argument is let through, and in Passed mode the object is not known yet,
        // so neither is checked here.
        if (l.mode == ListenerMode::Object && l.objectArgument.get() && !m->Accepts(l.objectArgument.get()))
            return fmt::format("the object argument of '{}' is not a '{}'", l.method, m->objectType->name());
    }
    l.resolved = m;
    return {};
}

// Fixed arguments start as zero, false, empty or null; a caller using a fixed mode sets them
// through listeners().
bool BindableEventBase::AddPersistentListener(Object& target, std::string_view method, ListenerMode mode) {
    PersistentListener l;
    l.target = Ref<Object>(&target);
    l.method = std::string(method);
    l.mode = mode;
    if (!Resolve(l).empty()) return false;
    listeners_.push_back(std::move(l));
    return true;
}

void BindableEventBase::InvokePersistent(const BindArg& passed) {
    // Index loop: a listener may add listeners to this event while it runs.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        PersistentListener& l = listeners_[i];
        Object* target = l.target.get();
        if (!target) continue;
        // A listener that failed to resolve is tried again on each invoke, so it starts working
        // once its type or method is registered.
        if (!l.resolved && !Resolve(l).empty()) continue;
        BindArg a;
        switch (l.mode) {
            case ListenerMode::Passed: a = passed; break;
            case ListenerMode::Void: break;
            case ListenerMode::Int: a.kind = ArgKind::Int; a.i = l.intArgument; break;
            case ListenerMode::Float: a.kind = ArgKind::Float; a.f = l.floatArgument; break;
            case ListenerMode::String: a.kind = ArgKind::String; a.s = l.stringArgument; break;
            case ListenerMode::Bool: a.kind = ArgKind::Bool; a.b = l.boolArgument; break;
            case ListenerMode::Object: a.kind = ArgKind::Object; a.o = l.objectArgument.get(); break;
        }
        const MethodInfo* m = l.resolved;
        m->invoke(*target, a);
    }
}

}  // namespace platform
