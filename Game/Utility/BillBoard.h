#pragma once
// BillBoard: after all per-frame updates, turns its object so that its forward axis points back along
// the main camera's view (the opposite of the camera's forward) and its up is the camera's up, so it
// stays parallel to the screen, whichever way the camera looks (straight down included). The main
// camera is looked up on first use and kept; once that camera is gone the next main camera is looked
// up. Without a main camera nothing happens.
#include "Game/Lazy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace Game::Utility {

class BillBoard : public platform::Behaviour {
public:
    BillBoard();

    void LateUpdate() override;

    Lazy<platform::Ref<platform::Camera>> _mainCamera;
};

}  // namespace Game::Utility
