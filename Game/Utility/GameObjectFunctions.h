#pragma once
// GameObjectFunctions: a component with no operations of its own; authored events reach its scene
// object through it.
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class GameObjectFunctions : public platform::Behaviour {};

}  // namespace Game::Utility
