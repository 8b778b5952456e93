/*
 * Registers the event components that act on time, input, saved flags or their own life cycle, all
 * directly on Behaviour and therefore independent of each other's order. Methods are listed for
 * those that other objects can drive by name; the rest are registered as types alone.
 */
#include "Game/Events/TimedEventsTypes.h"

#include "Game/Events/BackKeyEvent.h"
#include "Game/Events/GameObjectEvents.h"
#include "Game/Events/PlayerPrefBoolEvent.h"
#include "Game/Events/RandomEventExecutor.h"
#include "Game/Events/TimedEvent.h"
#include "Game/Events/ToggleEvent.h"
#include "Game/Events/TouchInputEvents.h"
#include "Game/Events/VideoPlayerEvents.h"
#include "Game/Events/VoidEventSequence.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Events {

void RegisterTimedEventsTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;

    // These four are the timer's whole control surface by name; isTimerPlaying and currentTime are
    // not registered.
    r.Register<TimedEvent, Behaviour>("Game.Events.TimedEvent", "Game/Events/Misc/Timed Event")
        .Method<&TimedEvent::StartTimer>("StartTimer")
        .Method<&TimedEvent::Pause>("Pause")
        .Method<&TimedEvent::Resume>("Resume")
        .Method<&TimedEvent::Stop>("Stop");

    r.Register<VoidEventSequence, Behaviour>("Game.Events.VoidEventSequence",
                                             "Game/Events/Misc/Void Event Sequence")
        .Method<&VoidEventSequence::Play>("Play")
        .Method<&VoidEventSequence::Stop>("Stop")
        .Method<&VoidEventSequence::SetCurrentSequenceEventIndex>("SetCurrentSequenceEventIndex");

    // Toggle is overloaded, so each cast selects one signature; a plain &ToggleEvent::Toggle would
    // be ambiguous. Both share one registered name and differ only in whether they take a bool.
    r.Register<ToggleEvent, Behaviour>("Game.Events.ToggleEvent", "Game/Events/Misc/Toggle Event")
        .Method<static_cast<void (ToggleEvent::*)()>(&ToggleEvent::Toggle)>("Toggle")
        .Method<static_cast<void (ToggleEvent::*)(bool)>(&ToggleEvent::Toggle)>("Toggle");

    // The menu label differs from the class name, so search for both when renaming.
    r.Register<RandomEventExecutor, Behaviour>("Game.Events.RandomEventExecutor",
                                               "Game/Events/Misc/Random Event")
        .Method<&RandomEventExecutor::Execute>("Execute");

    // Needs no methods, since OnEnable and OnDisable raise its events.
    r.Register<GameObjectEvents, Behaviour>("Game.Events.GameObjectEvents",
                                            "Game/Events/Misc/LifeCycle Events");

    r.Register<VideoPlayerEvents, Behaviour>("Game.Events.VideoPlayerEvents",
                                             "Game/Events/Misc/Video Player Events");

    r.Register<TouchInputEvents, Behaviour>("Game.Events.TouchInputEvents",
                                            "Game/Events/Misc/Touch Input Event");

    // Driven by its own Update, so nothing is callable by name.
    r.Register<BackKeyEvent, Behaviour>("Game.Events.BackKeyEvent", "Game/Events/Misc/Back Key Event");

    // Check is exposed so the flag can be read on demand, also when checkOnEnable is off.
    r.Register<PlayerPrefBoolEvent, Behaviour>("Game.Events.PlayerPrefBoolEvent",
                                               "Game/Events/Misc/Player Pref Bool Event")
        .Method<&PlayerPrefBoolEvent::Check>("Check");
}

}  // namespace Game::Events
