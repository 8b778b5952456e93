/*
 * Binds the multi-option template to float and 32-bit integer, inheriting its constructors so that
 * the argument type still picks the starting mode.
 */
#pragma once
// The concrete multi-option values.
#include "Game/MultiOptionValue.h"
#include "Game/RandomConstantValue.h"
#include "Game/Variables.h"

namespace Game {

class MultiOptionFloat : public MultiOptionValue<float, FloatVariableSO, RandomFloatBetweenTwoConstants> {
public:
    using MultiOptionValue::MultiOptionValue;
};

class MultiOptionInt : public MultiOptionValue<std::int32_t, IntVariableSO, RandomIntBetweenTwoConstants> {
public:
    using MultiOptionValue::MultiOptionValue;
};

}  // namespace Game
