#pragma once
// One step of a VoidEventSequence: wait `delay` seconds after the previous step, then raise
// `onEventRaied`. `name` is a label for the author; nothing reads it.
#include <string>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"

namespace Game::Events {

class VoidSequenceEvent {
public:
    // Move-only, so a list of steps can grow (the event's code listeners cannot be copied).
    VoidSequenceEvent() = default;
    VoidSequenceEvent(VoidSequenceEvent&&) noexcept = default;
    VoidSequenceEvent& operator=(VoidSequenceEvent&&) noexcept = default;

    void Serialize(platform::Archive& archive) {
        archive.Field("name", name);
        archive.Field("delay", delay);
        archive.Field("onEventRaied", onEventRaied);
    }

    std::string name;
    float delay = 0.0f;
    VoidBindableEvent onEventRaied;
};

}  // namespace Game::Events
