#pragma once
// Event channels: data assets through which any component raises an event that every enabled channel
// listener, in any loaded scene, receives. Raising calls the channel's current subscribers in
// subscription order, synchronously; nothing is queued or remembered, so a listener enabled after a
// raise does not hear it. A raise in progress calls the subscribers it started with, even if listeners
// are enabled or disabled meanwhile. Raising allocates nothing.
//
// No game code holds a channel except the listeners: channels are raised from authored bindable events
// (which call RaiseEvent).
#include <type_traits>

#include "platform/core/CallbackList.h"
#include "platform/core/DataAsset.h"

namespace Game::Events {

// Scalars and pointers travel by value, anything else (text) by const reference, so a raise copies
// nothing.
template <class T>
using EventParameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// The common base of every channel.
class EventChannelSOBase : public platform::DataAsset {
protected:
    EventChannelSOBase() = default;
};

template <class T>
class EventChannelSO : public EventChannelSOBase {
public:
    using ArgumentType = T;
    using Parameter = EventParameter<T>;

    // Bindable.
    void RaiseEvent(Parameter value) { onEventRaised.Raise(value); }

    // The current subscribers; not authored, not persisted.
    platform::CallbackList<Parameter> onEventRaised;

protected:
    EventChannelSO() = default;
};

class VoidEventChannelSO : public EventChannelSOBase {
public:
    // Bindable.
    void RaiseEvent() { onEventRaised.Raise(); }

    platform::CallbackList<> onEventRaised;
};

}  // namespace Game::Events
