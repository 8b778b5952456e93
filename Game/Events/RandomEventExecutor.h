#pragma once
// RandomEventExecutor: raises one of its `events`, chosen uniformly with the engine's global random
// source (so a seeded run picks the same ones). With no events there is nothing to raise and nothing
// is drawn.
#include <vector>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class RandomEventExecutor : public platform::Behaviour {
public:
    // One entry of `events`: a bindable event without argument. Move-only, so the list can grow
    // (the event's code listeners cannot be copied).
    class Event : public VoidBindableEvent {
    public:
        Event() = default;
        Event(Event&&) noexcept = default;
        Event& operator=(Event&&) noexcept = default;
    };

    // Bindable.
    void Execute();

    void OnEnable() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool playOnAwake = false;
    std::vector<Event> events;
};

}  // namespace Game::Events
