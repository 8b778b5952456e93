#pragma once
// The concrete value references, one per variable asset type.
#include "Game/ConstantOrVariable.h"
#include "Game/Variables.h"

namespace Game {

class BoolReference : public ConstantOrVariable<bool, BoolVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class IntReference : public ConstantOrVariable<std::int32_t, IntVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class FloatReference : public ConstantOrVariable<float, FloatVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class StringReference : public ConstantOrVariable<std::string, StringVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class GameObjectReference : public ConstantOrVariable<platform::Ref<platform::GameObject>, GameObjectVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class Vector3Reference : public ConstantOrVariable<platform::Vector3, Vector3VariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

class ColorReference : public ConstantOrVariable<platform::Color, ColorVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;
};

// `position` and `rotation` read and move the transform the reference currently yields (in variable
// mode, the one its TransformVariableSO holds), in world space.
class TransformReference : public ConstantOrVariable<platform::Ref<platform::Transform>, TransformVariableSO> {
public:
    using ConstantOrVariable::ConstantOrVariable;

    platform::Vector3 position() const { return value()->position(); }
    void position(const platform::Vector3& worldPosition) const { value()->position(worldPosition); }
    platform::Quaternion rotation() const { return value()->rotation(); }
    void rotation(const platform::Quaternion& worldRotation) const { value()->rotation(worldRotation); }
};

}  // namespace Game
