#pragma once
// BindableEvent<> / BindableEvent<T>: an event whose listeners are authored (a target object, the name
// of one of its bindable methods, and an argument mode: the event's own argument passed through, or a
// fixed int, float, string, bool or object) plus listeners added in code. Invoking calls the authored
// listeners in order, then the code listeners in subscription order. A listener whose target no longer
// exists is skipped.
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/reflect/BindArg.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

enum class ListenerMode : std::uint8_t { Passed, Void, Int, Float, String, Bool, Object };

std::string_view ListenerModeName(ListenerMode mode);
ArgKind ArgKindOfMode(ListenerMode mode, ArgKind passedKind);

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    ListenerMode mode = ListenerMode::Void;
    std::int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    Ref<Object> objectArgument;
    // Resolved against the target's method table (at load, or on first invoke).
    const MethodInfo* resolved = nullptr;
};

class BindableEventBase {
public:
    virtual ~BindableEventBase() = default;

    std::vector<PersistentListener>& listeners() { return listeners_; }
    const std::vector<PersistentListener>& listeners() const { return listeners_; }
    // The kind of argument the event passes (None for BindableEvent<>), and for object events the type.
    virtual ArgKind passedKind() const = 0;
    virtual const std::type_info* passedObjectType() const { return nullptr; }

    // Adds an authored-style listener in code; returns false (and adds nothing) when the target's type
    // has no such method for that argument mode.
    bool AddPersistentListener(Object& target, std::string_view method, ListenerMode mode = ListenerMode::Passed);
    // Resolves one listener; on failure returns a message saying what is wrong.
    std::string Resolve(PersistentListener& listener) const;
    std::size_t persistentCount() const { return listeners_.size(); }

protected:
    void InvokePersistent(const BindArg& passed);

private:
    std::vector<PersistentListener> listeners_;
};

template <class... T>
class BindableEvent;

template <>
class BindableEvent<> : public BindableEventBase {
public:
    ArgKind passedKind() const override { return ArgKind::None; }
    CallbackToken AddListener(std::function<void()> f) { return runtime_.Subscribe(std::move(f)); }
    void RemoveListener(CallbackToken token) { runtime_.Unsubscribe(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    void Invoke() {
        InvokePersistent(BindArg{});
        runtime_.Raise();
    }

private:
    CallbackList<> runtime_;
};

template <class T>
class BindableEvent<T> : public BindableEventBase {
public:
    using Traits = ArgTraitsOf<T>;
    ArgKind passedKind() const override { return Traits::kind; }
    const std::type_info* passedObjectType() const override {
        if constexpr (Traits::kind == ArgKind::Object) return &Traits::ObjectType();
        return nullptr;
    }
    CallbackToken AddListener(std::function<void(T)> f) { return runtime_.Subscribe(std::move(f)); }
    void RemoveListener(CallbackToken token) { runtime_.Unsubscribe(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    void Invoke(T value) {
        BindArg a;
        a.kind = Traits::kind;
        Traits::To(a, value);
        InvokePersistent(a);
        runtime_.Raise(value);
    }

private:
    CallbackList<T> runtime_;
};

class Transform;
class GameObject;
using VoidBindableEvent = BindableEvent<>;
using IntBindableEvent = BindableEvent<std::int32_t>;
using FloatBindableEvent = BindableEvent<float>;
using BoolBindableEvent = BindableEvent<bool>;
using StringBindableEvent = BindableEvent<std::string>;
using GameObjectBindableEvent = BindableEvent<GameObject*>;
using Vector3BindableEvent = BindableEvent<Vector3>;
using TransformBindableEvent = BindableEvent<Transform*>;

}  // namespace platform
