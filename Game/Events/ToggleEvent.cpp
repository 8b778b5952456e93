/*
 * Flips or sets a stored state and raises the general event before the one for the new state.
 */
#include "Game/Events/ToggleEvent.h"

namespace Game::Events {

void ToggleEvent::Toggle() {
    if (hasTriggered_) return;
    isOn = !isOn;
    onToggle.Invoke();
    if (isOn)
        onToggleOn.Invoke();
    else
        onToggleOff.Invoke();
    // Copies triggerOnce, so the latch closes only when that option is on.
    hasTriggered_ = triggerOnce;
}

void ToggleEvent::Toggle(bool value) {
    if (hasTriggered_) return;
    // The old state is not compared: Toggle(true) while already on raises onToggle and onToggleOn
    // again.
    isOn = value;
    onToggle.Invoke();
    if (value)
        onToggleOn.Invoke();
    else
        onToggleOff.Invoke();
    hasTriggered_ = triggerOnce;
}

void ToggleEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("isOn", isOn);
    archive.Field("triggerOnce", triggerOnce);
    archive.Field("onToggle", onToggle);
    archive.Field("onToggleOn", onToggleOn);
    archive.Field("onToggleOff", onToggleOff);
}

}  // namespace Game::Events
