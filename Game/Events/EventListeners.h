/*
 * Ties the listener template to concrete types by naming a value type, a channel asset and a
 * bindable event that must agree on the argument, since the handler passes the channel's value
 * straight to Invoke. The classes add no members.
 */
#pragma once
// The channel listener component types, one per channel type.
#include <cstdint>
#include <string>

#include "Game/BindableEvents.h"
#include "Game/Events/EventChannelListener.h"
#include "Game/Events/EventChannels.h"
#include "Game/Events/VoidEventListener.h"

namespace Game::Events {

class BoolEventListener : public EventChannelListener<bool, BoolEventChannelSO, BoolBindableEvent> {};
class FloatEventListener : public EventChannelListener<float, FloatEventChannelSO, FloatBindableEvent> {};
class IntEventListener : public EventChannelListener<std::int32_t, IntEventChannelSO, IntBindableEvent> {};
class StringEventListener
    : public EventChannelListener<std::string, StringEventChannelSO, StringBindableEvent> {};
// The argument is a raw pointer, hence a scalar passed by value; the listener relays it during the
// raise and stores nothing.
class TransformEventListener
    : public EventChannelListener<platform::Transform*, TransformEventChannelSO, TransformBindableEvent> {};

}  // namespace Game::Events
