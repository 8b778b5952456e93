/*
 * Polls one named button per frame and turns its edges into bindable events; the press is tested
 * first, so at most one event is raised per frame.
 */
#include "Game/Events/TouchInputEvents.h"

#include "platform/input/Input.h"

namespace Game::Events {

void TouchInputEvents::Update() {
    if (platform::Input::GetButtonDown(targetAxis))
        onButtonDown.Invoke();
    else if (platform::Input::GetButtonUp(targetAxis))
        onButtonUp.Invoke();
}

void TouchInputEvents::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("targetAxis", targetAxis);
    archive.Field("onButtonUp", onButtonUp);
    archive.Field("onButtonDown", onButtonDown);
}

}  // namespace Game::Events
