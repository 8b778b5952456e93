#pragma once
// Publishes a transform of the scene into a TransformVariableSO.
#include "Game/RuntimeVariableHook.h"
#include "Game/Variables.h"

namespace Game {

class TransformHook : public RuntimeVariableHook<platform::Transform, TransformVariableSO> {};

}  // namespace Game
