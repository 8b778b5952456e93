#pragma once
// The typed bindable events under the game's own names: one argument of a fixed type, listeners set in
// content or added in code.
#include "platform/reflect/BindableEvent.h"

namespace Game {

using VoidBindableEvent = platform::VoidBindableEvent;
using IntBindableEvent = platform::IntBindableEvent;
using FloatBindableEvent = platform::FloatBindableEvent;
using BoolBindableEvent = platform::BoolBindableEvent;
using StringBindableEvent = platform::StringBindableEvent;
using GameObjectBindableEvent = platform::GameObjectBindableEvent;
using Vector3BindableEvent = platform::Vector3BindableEvent;
using TransformBindableEvent = platform::TransformBindableEvent;

}  // namespace Game
