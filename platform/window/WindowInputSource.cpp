/*
 * Collects window events as state and turns it into one input frame per Fill. Mouse and finger
 * both write the pointer, the drag and fire_, so the press handlers first check that the other is
 * not down. Positions are converted to drawable pixels on arrival, which means SetSurface must be
 * up to date before the events come in.
 */
#include "platform/window/WindowInputSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

void WindowInputSource::SetSurface(int drawableWidth, int drawableHeight, float pixelScaleX,
                                   float pixelScaleY) {
    width_ = std::max(1, drawableWidth);
    height_ = std::max(1, drawableHeight);
    scaleX_ = pixelScaleX > 0 && std::isfinite(pixelScaleX) ? pixelScaleX : 1.0f;
    scaleY_ = pixelScaleY > 0 && std::isfinite(pixelScaleY) ? pixelScaleY : 1.0f;
}

// With a height of 1440 and a scale of 2, window y 100 becomes 1440 - 200 = 1240.
void WindowInputSource::PointerTo(float x, float y) {
    pointerX_ = x * scaleX_;
    pointerY_ = float(height_) - y * scaleY_;
}

void WindowInputSource::FingerTo(float x, float y) {
    pointerX_ = x * float(width_);
    pointerY_ = float(height_) - y * float(height_);
}

void WindowInputSource::MouseMoved(float x, float y, float dx, float dy) {
    if (fingerDown_) return;
    PointerTo(x, y);
    if (mouseDown_) {
        dragX_ += dx * scaleX_;
        dragY_ -= dy * scaleY_;
    }
}

void WindowInputSource::MouseButton(bool down, float x, float y) {
    if (fingerDown_) return;
    PointerTo(x, y);
    mouseDown_ = down;
    fire_.Set(down);
}

void WindowInputSource::FingerDown(std::int64_t finger, float x, float y) {
    if (fingerDown_ || mouseDown_) return;
    fingerDown_ = true;
    finger_ = finger;
    FingerTo(x, y);
    fire_.Set(true);
}

void WindowInputSource::FingerMoved(std::int64_t finger, float x, float y, float dx, float dy) {
    if (!fingerDown_ || finger != finger_) return;
    FingerTo(x, y);
    dragX_ += dx * float(width_);
    dragY_ -= dy * float(height_);
}

void WindowInputSource::FingerUp(std::int64_t finger, float x, float y) {
    if (!fingerDown_ || finger != finger_) return;
    FingerTo(x, y);
    fingerDown_ = false;
    fire_.Set(false);
}

void WindowInputSource::Key(WindowKey key, bool down) {
    // Back must leave here: its value is 8, one past the end of the eight-entry keys_.
    if (key == WindowKey::Back) {
        back_.Set(down);
        return;
    }
    keys_[int(key)] = down;
}

void WindowInputSource::ReleaseAll() {
    fire_.Set(false);
    back_.Set(false);
    std::fill(std::begin(keys_), std::end(keys_), false);
    // A finger still on the glass is ignored from now on until it is put down again.
    fingerDown_ = mouseDown_ = false;
    dragX_ = dragY_ = 0;
}

void WindowInputSource::Fill(InputFrame& frame) {
    auto held = [this](WindowKey a, WindowKey b) { return keys_[int(a)] || keys_[int(b)]; };
    frame.SetAxis("Horizontal",
                  float(held(WindowKey::D, WindowKey::Right)) - float(held(WindowKey::A, WindowKey::Left)));
    frame.SetAxis("Vertical",
                  float(held(WindowKey::W, WindowKey::Up)) - float(held(WindowKey::S, WindowKey::Down)));
    frame.SetAxis("Mouse X", dragX_ * kDragScale);
    frame.SetAxis("Mouse Y", dragY_ * kDragScale);
    dragX_ = dragY_ = 0;
    // Taken once and shared, since Take clears the edges. A click that starts and ends within one
    // frame gives held false with pressed and released both true.
    const KeySample fire = fire_.Take();
    frame.SetButton("Fire1", fire);
    frame.pointer.position = {pointerX_, pointerY_};
    frame.pointer.key = fire;
    frame.back = back_.Take();
}

}  // namespace platform
