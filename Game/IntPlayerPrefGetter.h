#pragma once
// A marker component with no members and no behaviour.
#include "platform/core/Behaviour.h"

namespace Game {

class IntPlayerPrefGetter : public platform::Behaviour {};

}  // namespace Game
