#pragma once
// WindowInputSource: a desktop window's mouse, keyboard and touch events turned into the engine's raw
// input frames. GameWindow translates SDL's events into the calls below; tests call them directly.
//
// Mapping (what a phone's touch controls give, played with a mouse and keyboard):
// - "Mouse X" / "Mouse Y": the drag of the left mouse button (or of the first finger) during the frame,
//   in drawable pixels x kDragScale, y up - the same units a finger drag on a phone gives. 0.1 makes a
//   drag across a 1280-pixel window 128 units, a few turns of the view. Reset to 0 every frame; motion
//   without the button held moves only the pointer.
// - "Fire1" and the UI pointer: the left mouse button (or the first finger). The pointer is in drawable
//   pixels from the bottom-left corner (window y flipped) and follows the mouse even without a press.
// - "Horizontal" / "Vertical": D or right minus A or left, W or up minus S or down (-1, 0 or 1).
// - The back key: Escape (and a phone's back button).
// - Touches: the first finger down drives the pointer, "Fire1" and the drag; while it is down the mouse
//   button is ignored (and the other way round).
// - Focus loss releases every key and button (the release edge is reported in the next frame) and drops
//   the drag, so nothing stays stuck while the window is in the background.
//
// Events accumulate between frames; Fill writes the state at the end of the frame plus the edges seen in
// it, then clears the edges and the drag. Nothing allocates once the frame's names are known.
#include <cstdint>

#include "platform/input/InputSource.h"

namespace platform {

enum class WindowKey : std::uint8_t { A, D, W, S, Left, Right, Up, Down, Back };

class WindowInputSource final : public InputSource {
public:
    static constexpr float kDragScale = 0.1f;

    // The drawable size (for the y flip and touch coordinates) and the drawable pixels per window pixel.
    void SetSurface(int drawableWidth, int drawableHeight, float pixelScaleX = 1, float pixelScaleY = 1);

    // Window coordinates: pixels from the top-left, as window systems report them.
    void MouseMoved(float x, float y, float dx, float dy);
    void MouseButton(bool down, float x, float y);
    // Touch coordinates normalised to [0, 1] from the top-left.
    void FingerDown(std::int64_t finger, float x, float y);
    void FingerMoved(std::int64_t finger, float x, float y, float dx, float dy);
    void FingerUp(std::int64_t finger, float x, float y);
    void Key(WindowKey key, bool down);
    // Releases everything held (focus lost, window hidden or closed).
    void ReleaseAll();

    void Fill(InputFrame& frame) override;

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        void Set(bool down) {
            if (down == held) return;
            held = down;
            (down ? pressed : released) = true;
        }
        KeySample Take() {
            KeySample s{held, pressed, released};
            pressed = released = false;
            return s;
        }
    };
    static constexpr int kKeyCount = 8;

    void PointerTo(float windowX, float windowY);
    void FingerTo(float x, float y);

    KeyState fire_;
    KeyState back_;
    bool keys_[kKeyCount] = {};
    float dragX_ = 0, dragY_ = 0;
    float pointerX_ = 0, pointerY_ = 0;
    int width_ = 1, height_ = 1;
    float scaleX_ = 1, scaleY_ = 1;
    std::int64_t finger_ = 0;
    bool fingerDown_ = false;
    bool mouseDown_ = false;
};

}  // namespace platform
