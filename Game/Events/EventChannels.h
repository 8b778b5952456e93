#pragma once
// The channel asset types, one per argument type.
#include <cstdint>
#include <string>

#include "Game/Events/EventChannelSO.h"
#include "platform/core/Transform.h"

namespace Game::Events {

class BoolEventChannelSO : public EventChannelSO<bool> {};
class FloatEventChannelSO : public EventChannelSO<float> {};
class IntEventChannelSO : public EventChannelSO<std::int32_t> {};
class StringEventChannelSO : public EventChannelSO<std::string> {};
// Carries the transform for the duration of the raise; subscribers that keep it hold a Ref.
class TransformEventChannelSO : public EventChannelSO<platform::Transform*> {};

}  // namespace Game::Events
