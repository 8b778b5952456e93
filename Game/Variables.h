#pragma once
// The concrete variable assets, one per value type.
#include <cstdint>
#include <string>

#include "Game/BaseVariableSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game {

class BoolVariableSO : public BaseVariableSO<bool> {};
class ColorVariableSO : public BaseVariableSO<platform::Color> {};
class FloatVariableSO : public BaseVariableSO<float> {};
class GameObjectVariableSO : public BaseVariableSO<platform::Ref<platform::GameObject>> {};
class IntVariableSO : public BaseVariableSO<std::int32_t> {};
class StringVariableSO : public BaseVariableSO<std::string> {};
class Vector3VariableSO : public BaseVariableSO<platform::Vector3> {};

// Holds a transform that a scene publishes at run time (see TransformHook). `position` and `rotation`
// act on the held transform itself, in world space: they do not assign the variable and notify no one.
class TransformVariableSO : public BaseRuntimeVariableSO<platform::Ref<platform::Transform>> {
public:
    platform::Vector3 position() const { return m_Value->position(); }
    void position(const platform::Vector3& worldPosition) { m_Value->position(worldPosition); }
    platform::Quaternion rotation() const { return m_Value->rotation(); }
    void rotation(const platform::Quaternion& worldRotation) { m_Value->rotation(worldRotation); }
};

}  // namespace Game
