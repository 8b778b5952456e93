/*
 * Polls the back key in each Update and relays a press straight to the authored event, keeping no
 * state between frames.
 */
#include "Game/Events/BackKeyEvent.h"

#include "platform/input/Input.h"

namespace Game::Events {

void BackKeyEvent::Update() {
    if (platform::Input::GetBackKeyDown()) onBackKeyDown.Invoke();
}

void BackKeyEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onBackKeyDown", onBackKeyDown);
}

}  // namespace Game::Events
