#pragma once
// ToggleEvent: an on/off state that raises `onToggle`, then `onToggleOn` or `onToggleOff`, each time
// it is toggled or set. Setting the state it already has still raises the events. With
// `triggerOnce` it becomes inert after its first toggle, for the rest of the component's life.
//
// Toggle() chooses between `onToggleOn` and `onToggleOff` by `isOn` as it is after `onToggle`'s
// listeners ran (they may change it); Toggle(bool) chooses by its argument.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class ToggleEvent : public platform::Behaviour {
public:
    // Bindable, both under the name "Toggle".
    void Toggle();
    void Toggle(bool isOn);

    bool hasTriggered() const { return hasTriggered_; }

    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool isOn = false;
    bool triggerOnce = false;
    VoidBindableEvent onToggle;
    VoidBindableEvent onToggleOn;
    VoidBindableEvent onToggleOff;

private:
    // Run-time.
    bool hasTriggered_ = false;
};

}  // namespace Game::Events
