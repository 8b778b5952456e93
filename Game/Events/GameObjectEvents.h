#pragma once
// GameObjectEvents: raises `onEnableEvent` each time the component is enabled (its object activated)
// and `onDisableEvent` each time it is disabled, including when its object is destroyed.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class GameObjectEvents : public platform::Behaviour {
public:
    void OnEnable() override { onEnableEvent.Invoke(); }
    void OnDisable() override { onDisableEvent.Invoke(); }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("onEnableEvent", onEnableEvent);
        archive.Field("onDisableEvent", onDisableEvent);
    }

    // Authored.
    VoidBindableEvent onEnableEvent;
    VoidBindableEvent onDisableEvent;
};

}  // namespace Game::Events
