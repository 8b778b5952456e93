#pragma once
// Variable listeners relay a variable asset's value and its changes to bindable events.
//
// VariableListener<> is the common, non-generic base of every listener; VariableListener<T, VT, UET>
// listens to a VT (a variable asset of T) and raises UET (a bindable event taking a T).
//
// A listener is subscribed exactly while it is enabled: each enabling raises `onInitialized` with the
// current value and then subscribes, each disabling unsubscribes. Assignments made while it is
// disabled raise nothing on it. Without a variable it raises nothing and subscribes to nothing.
// `onInitialized` may switch the listener off, re-enable it or destroy it: the listener subscribes
// only if it is still enabled afterwards and not subscribed yet, and the subscriber checks that the
// listener still exists before relaying, so a listener torn down in the middle of a raise is never
// called and no subscription outlives it.
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game {

template <class... Args>
class VariableListener;

template <>
class VariableListener<> : public platform::Behaviour {
protected:
    VariableListener() = default;
};

namespace detail {
// Bindable events carry raw object pointers; variables hold references.
template <class V>
decltype(auto) EventArgument(const V& value) {
    return value;
}
template <class U>
U* EventArgument(const platform::Ref<U>& value) {
    return value.get();
}
}  // namespace detail

template <class T, class VT, class UET>
class VariableListener<T, VT, UET> : public VariableListener<> {
public:
    void OnEnable() override {
        Unsubscribe();
        VT* variable = m_variable.get();
        if (!variable) return;
        const platform::Ref<VariableListener> self(this);
        const platform::Ref<VT> target = m_variable;
        onInitialized.Invoke(detail::EventArgument(variable->value()));
        // The event may have disabled, re-enabled or destroyed this listener, or the variable.
        if (!self.get() || !this->isActiveAndEnabled() || token_) return;
        variable = target.get();
        if (!variable) return;
        subscribed_ = target;
        token_ = variable->onValueChanged.Subscribe([self](T value) {
            if (auto* listener = self.get()) listener->OnVariableValueChanged(value);
        });
    }

    // Unsubscribes from the variable subscribed to, even if the field was changed meanwhile.
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

    void Serialize(platform::Archive& archive) override {
        VariableListener<>::Serialize(archive);
        archive.Field("m_variable", m_variable);
        archive.Field("onInitialized", onInitialized);
        archive.Field("onValueChanged", onValueChanged);
    }

    platform::Ref<VT> m_variable;
    UET onInitialized;
    UET onValueChanged;

protected:
    VariableListener() = default;

    virtual void OnVariableValueChanged(T value) { onValueChanged.Invoke(detail::EventArgument(value)); }

private:
    void Unsubscribe() {
        if (VT* variable = subscribed_.get(); variable && token_)
            variable->onValueChanged.Unsubscribe(token_);
        token_ = {};
        subscribed_.reset();
    }

    platform::Ref<VT> subscribed_;
    platform::CallbackToken token_;
};

}  // namespace Game
