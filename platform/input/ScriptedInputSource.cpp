/*
 * Keeps one running input state that direct calls and timeline entries change under the same press
 * and release rules. Presses and releases gather as edge flags until Fill, which first applies the
 * timeline entries that are due, then copies the state into the frame and clears the edges. Held
 * keys, axis values and the pointer position carry over to the next Fill.
 */
#include "platform/input/ScriptedInputSource.h"

namespace platform {

void ScriptedInputSource::Play(InputTimeline timeline) {
    timeline_ = std::move(timeline);
    cursor_ = 0;
    frameIndex_ = 0;
}

// Edges add up until Fill: a press and a release between two Fills leave pressed and released both
// true and held false, so a short click is not lost.
void ScriptedInputSource::Apply(KeySample& key, KeyAction action) {
    if (action == KeyAction::Press && !key.held) {
        key.held = true;
        key.pressed = true;
    } else if (action == KeyAction::Release && key.held) {
        key.held = false;
        key.released = true;
    }
}

// The returned reference points into buttons_ and is good only until a new name makes the vector
// grow.
KeySample& ScriptedInputSource::Button(std::string_view name) {
    for (auto& b : buttons_)
        if (b.name == name) return b.key;
    return buttons_.emplace_back(ButtonSample{std::string(name), {}}).key;
}

void ScriptedInputSource::SetAxis(std::string_view name, float value) {
    for (auto& a : axes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes_.push_back({std::string(name), value});
}

void ScriptedInputSource::Press(std::string_view button) {
    Apply(Button(button), KeyAction::Press);
}
void ScriptedInputSource::Release(std::string_view button) {
    Apply(Button(button), KeyAction::Release);
}
void ScriptedInputSource::Click(std::string_view button) {
    KeySample& key = Button(button);
    Apply(key, KeyAction::Press);
    Apply(key, KeyAction::Release);
}

void ScriptedInputSource::SetPointer(glm::vec2 position) {
    pointer_.position = position;
}
void ScriptedInputSource::PressPointer() {
    Apply(pointer_.key, KeyAction::Press);
}
void ScriptedInputSource::ReleasePointer() {
    Apply(pointer_.key, KeyAction::Release);
}
void ScriptedInputSource::ClickPointer() {
    PressPointer();
    ReleasePointer();
}
void ScriptedInputSource::ClickAt(glm::vec2 position) {
    SetPointer(position);
    ClickPointer();
}

void ScriptedInputSource::PressBack() {
    Apply(back_, KeyAction::Press);
}
void ScriptedInputSource::ReleaseBack() {
    Apply(back_, KeyAction::Release);
}
void ScriptedInputSource::TapBack() {
    PressBack();
    ReleaseBack();
}

void ScriptedInputSource::ReleaseAll() {
    for (auto& a : axes_) a.value = 0;
    // Going through Apply gives a release edge to held buttons only.
    for (auto& b : buttons_) Apply(b.key, KeyAction::Release);
    ReleasePointer();
    ReleaseBack();
}

void ScriptedInputSource::Apply(const InputTimelineFrame& entry) {
    for (const auto& a : entry.axes) SetAxis(a.name, a.value);
    for (const auto& b : entry.buttons) {
        KeySample& key = Button(b.name);
        for (KeyAction action : b.actions) Apply(key, action);
    }
    if (entry.pointerPosition) pointer_.position = *entry.pointerPosition;
    for (KeyAction action : entry.pointerActions) Apply(pointer_.key, action);
    for (KeyAction action : entry.backActions) Apply(back_, action);
}

// With entries at frames 0 and 30, the first Fill applies the first entry and the 31st, where
// frameIndex_ is 30, applies the second.
void ScriptedInputSource::Fill(InputFrame& frame) {
    const auto& entries = timeline_.frames();
    while (cursor_ < entries.size() && entries[cursor_].frame <= frameIndex_) Apply(entries[cursor_++]);
    ++frameIndex_;

    for (const auto& a : axes_)
        if (a.value != 0) frame.SetAxis(a.name, a.value);
    for (auto& b : buttons_) {
        // A button that went up this frame is reported although it is no longer held, so its
        // release is seen.
        if (b.key.held || b.key.pressed || b.key.released) frame.SetButton(b.name, b.key);
        b.key.pressed = b.key.released = false;
    }
    frame.pointer = pointer_;
    frame.back = back_;
    // Without this reset one click would be reported again at every later Fill.
    pointer_.key.pressed = pointer_.key.released = false;
    back_.pressed = back_.released = false;
}

}  // namespace platform
