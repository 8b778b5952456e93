#pragma once
// Relays an IntVariableSO to integer bindable events.
#include "Game/BindableEvents.h"
#include "Game/Variables.h"
#include "Game/VariableListener.h"

namespace Game {

class IntVariableListener : public VariableListener<std::int32_t, IntVariableSO, IntBindableEvent> {};

}  // namespace Game
