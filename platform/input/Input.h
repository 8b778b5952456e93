#pragma once
// Input: the static facade the game and the UI read input through. It reads the current engine's
// InputSystem; without one every axis reads 0, every button reads not pressed and the pointer rests
// at (0, 0), released.
//
// The state changes only at the frame's input step (EngineSystem::OnInput), so every read within a
// frame after that step sees the same values. Callbacks that run before the input step of a frame
// (fixed steps) see the previous frame's input.
//
// Names are matched exactly and looked up without allocating; an unknown axis or button name reads
// as 0 / not pressed, silently.
#include <string_view>

#include <glm/vec2.hpp>

namespace platform {

// The UI pointer (touch or mouse): position in screen pixels from the bottom-left corner.
struct PointerState {
    glm::vec2 position{0, 0};
    bool pressed = false;  // held at the end of this frame
    bool down = false;     // went down this frame
    bool up = false;       // went up this frame
};

class Input {
public:
    // Axis value this frame: the touch-control axes "Mouse X" and "Mouse Y" (drag deltas), the
    // keyboard / joystick axes "Horizontal" and "Vertical" (-1..1), or any other name a source sets.
    static float GetAxis(std::string_view name);
    // Held at the end of this frame.
    static bool GetButton(std::string_view name);
    // Went down / went up this frame. A press and a release inside one frame make both true.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // The device back key (Escape on desktops).
    static bool GetBackKey();
    static bool GetBackKeyDown();
    static bool GetBackKeyUp();
    static const PointerState& pointer();
};

}  // namespace platform
