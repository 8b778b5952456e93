#pragma once
// A multi-option value: a value reference that can also be authored as a random range, drawn once per
// instance. Reads in order of precedence: random mode (`useRandom`, which wins over `useVariable`),
// then variable mode, then the constant.
//
// A write in random mode switches random mode off and then writes like a value reference: into the
// variable asset in variable mode, into `constant` otherwise. So the written value is what the next
// read returns, and the range is kept for anyone who switches random mode back on.
#include <utility>

#include "Game/ConstantOrVariable.h"

namespace Game {

template <class T, class VT, class RT>
class MultiOptionValue : public ConstantOrVariable<T, VT> {
    using Base = ConstantOrVariable<T, VT>;

public:
    MultiOptionValue() = default;
    // Constant mode.
    MultiOptionValue(T initialValue) : Base(std::move(initialValue)) {}
    // Variable mode.
    MultiOptionValue(platform::Ref<VT> initialValue) : Base(initialValue) {}
    // Random mode.
    MultiOptionValue(RT range) : randomValue(std::move(range)), useRandom(true) {}

    const T& value() const override {
        if (useRandom) return randomValue.value();
        return Base::value();
    }
    void value(T newValue) override {
        useRandom = false;
        Base::value(std::move(newValue));
    }

    void Serialize(platform::Archive& archive) override {
        Base::Serialize(archive);
        archive.Field("randomValue", randomValue);
        archive.Field("useRandom", useRandom);
    }

    RT randomValue{};
    bool useRandom = false;
};

}  // namespace Game
