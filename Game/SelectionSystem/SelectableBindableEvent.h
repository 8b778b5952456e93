#pragma once
// SelectableBindableEvent: a bindable event carrying the option it is about.
#include "Game/SelectionSystem/SelectableData.h"
#include "platform/reflect/BindableEvent.h"

namespace Game::SelectionSystem {

class SelectableBindableEvent : public platform::BindableEvent<SelectableData*> {};

}  // namespace Game::SelectionSystem
