#pragma once
// The custom event component types, one per argument type.
#include <cstdint>
#include <string>

#include "Game/BindableEvents.h"
#include "Game/Events/CustomEvent.h"

namespace Game::Events {

class BoolEvent : public CustomEvent<bool, BoolBindableEvent> {};
class FloatEvent : public CustomEvent<float, FloatBindableEvent> {};
class IntEvent : public CustomEvent<std::int32_t, IntBindableEvent> {};
class StringEvent : public CustomEvent<std::string, StringBindableEvent> {};

}  // namespace Game::Events
