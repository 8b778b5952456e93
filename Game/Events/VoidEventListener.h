/*
 * Connects a channel without a payload to the EventChannelListener template by supplying the
 * subscription step and returning its token. A raise passes through the lambda to
 * HandleOnEventRaised, which a subclass can override, and from there to the bindable event.
 */
#pragma once
// Relays each raise of a VoidEventChannelSO to a bindable event without argument.
#include "Game/BindableEvents.h"
#include "Game/Events/EventChannelListener.h"
#include "Game/Events/EventChannelSO.h"

namespace Game::Events {

class VoidEventListener : public EventChannelListener<VoidEventChannelSO> {
public:
    void Serialize(platform::Archive& archive) override {
        EventChannelListener<VoidEventChannelSO>::Serialize(archive);
        archive.Field("onEventRaised", onEventRaised);
    }

    // Authored.
    VoidBindableEvent onEventRaised;

protected:
    virtual void HandleOnEventRaised() { onEventRaised.Invoke(); }

    platform::CallbackToken SubscribeTo(VoidEventChannelSO& target) override {
        // The handle is resolved at each raise, so a destroyed listener is skipped.
        return target.onEventRaised.Subscribe([self = self()] {
            if (auto* listener = static_cast<VoidEventListener*>(self.get())) listener->HandleOnEventRaised();
        });
    }
};

}  // namespace Game::Events
