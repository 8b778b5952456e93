#pragma once
#include "platform/core/Behaviour.h"

namespace Game::Events {

// The common base of every channel listener.
class EventListenerBase : public platform::Behaviour {
protected:
    EventListenerBase() = default;
};

}  // namespace Game::Events
