#pragma once
// A scene hook: publishes one of the scene's components into a variable asset, so that assets and
// other scenes can reach it. It publishes when created (if `m_hookOnAwake`) or whenever Hook() is
// called, and never clears the variable afterwards: the variable may outlive what it points at.
#include "Game/SceneReference.h"
#include "platform/core/Log.h"

namespace Game {

template <class T, class VT>
class RuntimeVariableHook : public SceneReference<T> {
public:
    // The variable's current value (not the referenced component).
    const typename VT::ValueType& value() const { return m_variable->value(); }

    // Assigns the referenced component to the variable; its subscribers run even if it already held it.
    void Hook() {
        if (!m_variable.get()) {
            platform::Log::Error("A variable hook has no variable to publish into.", this);
            return;
        }
        m_variable->value(typename VT::ValueType(this->m_reference));
    }

    void Awake() override {
        if (m_hookOnAwake) Hook();
    }

    void Serialize(platform::Archive& archive) override {
        SceneReference<T>::Serialize(archive);
        archive.Field("m_variable", m_variable);
        archive.Field("m_hookOnAwake", m_hookOnAwake);
    }

    platform::Ref<VT> m_variable;
    bool m_hookOnAwake = true;

protected:
    RuntimeVariableHook() = default;
};

}  // namespace Game
