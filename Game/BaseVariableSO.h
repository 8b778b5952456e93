#pragma once
// Variable assets: a data asset holding one value of type T that tells its subscribers about every
// assignment. The authored `m_Value` is the value the asset has when it is loaded; after that it
// changes only by assignment, stays in memory for as long as the asset is loaded, and is never
// written back.
#include <utility>

#include "platform/core/Archive.h"
#include "platform/core/CallbackList.h"
#include "platform/core/DataAsset.h"

namespace Game {

template <class T>
class BaseVariableSO : public platform::DataAsset {
public:
    using ValueType = T;

    const T& value() const { return m_Value; }
    void value(T newValue) { SetValue(std::move(newValue)); }

    // Stores the value, then calls every subscriber in subscription order with it. There is no
    // comparison with the previous value: assigning the value already held still notifies. A
    // subscriber that assigns again re-enters the notification; the subscribers of this call are
    // still called with the value this call assigned.
    void SetValue(T newValue) {
        m_Value = newValue;
        onValueChanged.Raise(newValue);
    }

    // Code subscribers; not authored, not persisted.
    platform::CallbackList<T> onValueChanged;

    void Serialize(platform::Archive& archive) override {
        platform::DataAsset::Serialize(archive);
        archive.Field("m_Value", m_Value);
    }

protected:
    BaseVariableSO() = default;

    T m_Value{};
};

// The base of variables whose value means something only once a scene has assigned it at run time
// (a scene hook publishing one of its components).
template <class T>
class BaseRuntimeVariableSO : public BaseVariableSO<T> {
protected:
    BaseRuntimeVariableSO() = default;
};

}  // namespace Game
