#pragma once
// TouchInputEvents: each frame, raises `onButtonDown` when the touch-control button named `targetAxis`
// went down in this frame, otherwise `onButtonUp` when it went up. A press and a release inside one
// frame raise only `onButtonDown`. An unknown name never goes down or up. Reading allocates nothing.
#include <string>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class TouchInputEvents : public platform::Behaviour {
public:
    void Update() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    std::string targetAxis;
    VoidBindableEvent onButtonUp;
    VoidBindableEvent onButtonDown;
};

}  // namespace Game::Events
