#pragma once
// Custom events: components whose only job is to relay one call to a bindable event, so that one
// authored call can fan out to several targets.
#include <type_traits>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

template <class T, class ET>
class CustomEvent : public platform::Behaviour {
public:
    using Parameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

    // Bindable.
    void RaiseEvent(Parameter value) { onEventRaised.Invoke(value); }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("onEventRaised", onEventRaised);
    }

    // Authored.
    ET onEventRaised;

protected:
    CustomEvent() = default;
};

class VoidEvent : public platform::Behaviour {
public:
    // Bindable.
    void RaiseEvent() { onEventRaised.Invoke(); }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("onEventRaised", onEventRaised);
    }

    // Authored.
    VoidBindableEvent onEventRaised;
};

}  // namespace Game::Events
