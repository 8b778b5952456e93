#pragma once
// A value reference: an inline authored field that is either a constant or a link to a variable asset,
// and is read and written the same way in both modes.
//
// - Constant mode (`useVariable` false): reads and writes touch only `constant`; an assigned
//   `variable` is ignored and left alone.
// - Variable mode: reads return the asset's value; writes assign the asset (so its subscribers run and
//   every other reference bound to it sees the value); `constant` is left unchanged.
//
// A variable-mode reference without an asset is an authoring error: using it throws the engine's
// NullReferenceError, which the component callback that used it reports with the object's path.
#include <utility>

#include "platform/core/Archive.h"
#include "platform/core/Ref.h"

namespace Game {

template <class T, class VT>
class ConstantOrVariable {
public:
    using ValueType = T;
    using VariableType = VT;

    ConstantOrVariable() = default;
    // Constant mode holding `initialValue`.
    ConstantOrVariable(T initialValue) : constant(std::move(initialValue)) {}
    // Variable mode bound to `initialValue`; the constant keeps the type's default.
    ConstantOrVariable(platform::Ref<VT> initialValue) : variable(initialValue), useVariable(true) {}

    ConstantOrVariable(const ConstantOrVariable&) = default;
    ConstantOrVariable(ConstantOrVariable&&) = default;
    ConstantOrVariable& operator=(const ConstantOrVariable&) = default;
    ConstantOrVariable& operator=(ConstantOrVariable&&) = default;
    virtual ~ConstantOrVariable() = default;

    virtual const T& value() const {
        if (useVariable) return variable->value();
        return constant;
    }
    virtual void value(T newValue) {
        if (useVariable)
            variable->value(std::move(newValue));
        else
            constant = std::move(newValue);
    }

    virtual void Serialize(platform::Archive& archive) {
        archive.Field("constant", constant);
        archive.Field("variable", variable);
        archive.Field("useVariable", useVariable);
    }

    T constant{};
    platform::Ref<VT> variable;
    bool useVariable = false;
};

}  // namespace Game
