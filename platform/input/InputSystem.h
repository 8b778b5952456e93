#pragma once
// InputSystem: the engine's input state (one per engine), plugged into the player loop with
//   InputSystem::Install(engine).SetSource(&source);
//
// At the input step of every frame it clears a frame, lets the source fill it, and makes it the
// current state: axis values, buttons held / went down / went up, the back key and the pointer.
// Went down is a press inside the frame or a rise of the held state since the previous frame; went
// up likewise. Without a source every frame is empty (everything released, axes 0).
//
// Names are interned on first sight (a source reporting a new name allocates once); lookups by name
// never allocate. Unknown names read as 0 / not pressed.
//
// Choices made here:
// - A press and a release inside one frame read as went down and went up in that frame, not held.
// - Axes and buttons are separate: a button named "Fire1" gives no axis "Fire1". Names are exact
//   (case included). The back key is not a named button.
// - Axis values are what the source reports for the frame; the drag axes "Mouse X" / "Mouse Y" come
//   already scaled from the source (the window backend scales mouse and touch drags).
// - A non-finite axis value reads 0; a non-finite pointer position reads (0, 0).
// - Callbacks before the input step of a frame (fixed steps) see the previous frame's input.
// - The Input facade reads the system added to the current engine (Install or AddSystem); one made
//   on its own is private to its owner (tests, tools).
#include <memory>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"

namespace platform {

class InputSource;

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Adds an input system to the engine (or returns the one it has).
    static InputSystem& Install(Engine& engine);
    // The current engine's input system, or null.
    static InputSystem* Current();

    // The source read at every input step (not owned; null = no input). Takes effect at the next step.
    void SetSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    void OnInput() override;

    float GetAxis(std::string_view name) const;
    ButtonState GetButtonState(std::string_view name) const;
    bool GetButton(std::string_view name) const { return GetButtonState(name).held; }
    bool GetButtonDown(std::string_view name) const { return GetButtonState(name).down; }
    bool GetButtonUp(std::string_view name) const { return GetButtonState(name).up; }
    const ButtonState& backKey() const { return back_; }
    const PointerState& pointer() const { return pointer_; }
    // The raw frame applied at the last input step.
    const InputFrame& lastFrame() const { return frame_; }

private:
    class Names;

    Engine& engine_;
    InputSource* source_ = nullptr;
    InputFrame frame_;
    std::unique_ptr<Names> names_;
    ButtonState back_;
    PointerState pointer_;
};

}  // namespace platform
