/*
 * Registers the channel assets, their listeners and the custom event components, then hands over
 * to the timed event registration. Three small templates keep each family uniform in its base
 * class and callable methods, so a new argument type needs one more line per family. Each family's
 * abstract base is registered ahead of the types that name it.
 */
#include "Game/Events/EventsTypes.h"

#include "Game/Events/CustomEvents.h"
#include "Game/Events/EventChannels.h"
#include "Game/Events/EventListeners.h"
#include "Game/Events/TimedEventsTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Events {

namespace {

// Works for the void channel as well as the typed ones, because the method pointer's signature is
// deduced from Channel.
template <class Channel>
void RegisterChannel(platform::TypeRegistry& r, const char* fullName, const char* menuPath) {
    // The `template` keyword is required because the type returned by Register depends on Channel;
    // without it the `<` would parse as less-than.
    r.Register<Channel, EventChannelSOBase>(fullName, menuPath)
        .template Method<&Channel::RaiseEvent>("RaiseEvent");
}

// Registers no methods: a listener is driven by its channel subscription, made in OnEnable, and
// not by a call by name.
template <class Listener>
void RegisterListener(platform::TypeRegistry& r, const char* fullName, const char* menuPath) {
    r.Register<Listener, EventListenerBase>(fullName, menuPath);
}

// Uses Behaviour directly as the base, so the CustomEvent template between them never appears in
// the registry.
template <class Event>
void RegisterCustomEvent(platform::TypeRegistry& r, const char* fullName, const char* menuPath) {
    r.Register<Event, platform::Behaviour>(fullName, menuPath)
        .template Method<&Event::RaiseEvent>("RaiseEvent");
}

}  // namespace

void RegisterEventsTypes(platform::TypeRegistry& r) {
    // Has no menu path, unlike the concrete channels that follow and name it as their base.
    r.Register<EventChannelSOBase, platform::DataAsset>("Game.Events.EventChannelSOBase");
    RegisterChannel<BoolEventChannelSO>(r, "Game.Events.BoolEventChannelSO", "Game/Event Channels/Bool");
    RegisterChannel<FloatEventChannelSO>(r, "Game.Events.FloatEventChannelSO", "Game/Event Channels/Float");
    RegisterChannel<IntEventChannelSO>(r, "Game.Events.IntEventChannelSO", "Game/Event Channels/Int");
    RegisterChannel<StringEventChannelSO>(r, "Game.Events.StringEventChannelSO",
                                          "Game/Event Channels/String");
    RegisterChannel<TransformEventChannelSO>(r, "Game.Events.TransformEventChannelSO",
                                             "Game/Event Channels/Transform");
    RegisterChannel<VoidEventChannelSO>(r, "Game.Events.VoidEventChannelSO", "Game/Event Channels/Void");

    // Must precede the listeners below, which RegisterListener attaches to this base.
    r.Register<EventListenerBase, platform::Behaviour>("Game.Events.EventListenerBase");
    RegisterListener<BoolEventListener>(r, "Game.Events.BoolEventListener",
                                        "Game/Events/Bool Event Listener");
    RegisterListener<FloatEventListener>(r, "Game.Events.FloatEventListener",
                                         "Game/Events/Float Event Listener");
    RegisterListener<IntEventListener>(r, "Game.Events.IntEventListener", "Game/Events/Int Event Listener");
    RegisterListener<StringEventListener>(r, "Game.Events.StringEventListener",
                                          "Game/Events/String Event Listener");
    RegisterListener<TransformEventListener>(r, "Game.Events.TransformEventListener",
                                             "Game/Events/Transform Event Listener");
    RegisterListener<VoidEventListener>(r, "Game.Events.VoidEventListener",
                                        "Game/Events/Void Event Listener");

    // VoidEvent does not derive from CustomEvent, but it fits the helper because it has a
    // RaiseEvent of its own.
    RegisterCustomEvent<VoidEvent>(r, "Game.Events.VoidEvent", "Game/Events/Custom Events/Void Event");
    RegisterCustomEvent<BoolEvent>(r, "Game.Events.BoolEvent", "Game/Events/Custom Events/Bool Event");
    RegisterCustomEvent<FloatEvent>(r, "Game.Events.FloatEvent", "Game/Events/Custom Events/Float Event");
    RegisterCustomEvent<IntEvent>(r, "Game.Events.IntEvent", "Game/Events/Custom Events/Int Event");
    RegisterCustomEvent<StringEvent>(r, "Game.Events.StringEvent", "Game/Events/Custom Events/String Event");
    RegisterTimedEventsTypes(r);
}

}  // namespace Game::Events
