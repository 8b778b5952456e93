#pragma once
// A component that refers to another component of the same scene.
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game {

template <class T>
class SceneReference : public platform::Behaviour {
public:
    T* reference() const { return m_reference.get(); }

    // What the authoring tool does on reset: the first T on this object or below it (this object
    // first, inactive objects included).
    void Reset() { m_reference = platform::Ref<T>(gameObject().template GetComponentInChildren<T>(true)); }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("m_reference", m_reference);
    }

    platform::Ref<T> m_reference;

protected:
    SceneReference() = default;
};

}  // namespace Game
