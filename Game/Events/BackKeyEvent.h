#pragma once
// BackKeyEvent: raises `onBackKeyDown` in every frame in which the device's back key (Escape on
// desktops) went down, so a screen can close itself towards the one it came from. Only active,
// enabled instances see the key: put one on each screen and bind it to the screen's own "back"
// action. A screen it opens in that frame does not see the same press (behaviours enabled during the
// update pass get their first Update in the next frame), so one press closes one screen.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class BackKeyEvent : public platform::Behaviour {
public:
    void Update() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    VoidBindableEvent onBackKeyDown;
};

}  // namespace Game::Events
