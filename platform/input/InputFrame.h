#pragma once
// InputFrame: the raw input of one frame as a source reports it, the complete state at the end of
// the frame plus the edges that happened inside it:
// - axes: every axis with its value (an axis not listed reads 0);
// - buttons: every button held at the end of the frame, and every button pressed or released during
//   it (a button not listed is released and had no edge);
// - the pointer (position in screen pixels from the bottom-left, held, edges) and the back key.
//
// `pressed` / `released` say that at least one press / release happened inside the frame, so a press
// and release between two frames ("click") is representable: held = false, pressed = released = true.
// Sources that only know the held state leave the edge flags false; the input system derives went
// down / went up from the held state of the previous frame.
//
// Clear keeps the storage, so a warm frame is filled again without allocating.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

struct KeySample {
    bool held = false;
    bool pressed = false;
    bool released = false;
    friend bool operator==(const KeySample&, const KeySample&) = default;
};

// The resolved state of one button (or key) for the current frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// Resolves a raw sample against the held state of the previous frame. A press is also implied by a
// rise of the held state or by a release that ends the frame held again (release, then press); a
// release likewise.
constexpr ButtonState ResolveKey(bool wasHeld, KeySample raw) {
    return {raw.held, raw.pressed || (raw.held && (!wasHeld || raw.released)),
            raw.released || (!raw.held && (wasHeld || raw.pressed))};
}

struct AxisSample {
    std::string name;
    float value = 0;
};

struct ButtonSample {
    std::string name;
    KeySample key;
};

struct PointerSample {
    glm::vec2 position{0, 0};
    KeySample key;
};

class InputFrame {
public:
    void Clear();

    // Sets (or overwrites) an axis / button of this frame.
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, KeySample key);

    std::span<const AxisSample> axes() const { return {axes_.data(), axisCount_}; }
    std::span<const ButtonSample> buttons() const { return {buttons_.data(), buttonCount_}; }
    const AxisSample* FindAxis(std::string_view name) const;
    const ButtonSample* FindButton(std::string_view name) const;

    // Replaces non-finite axis values with 0 and a non-finite pointer position with (0, 0).
    void Sanitize();

    PointerSample pointer;
    KeySample back;

private:
    std::vector<AxisSample> axes_;
    std::size_t axisCount_ = 0;
    std::vector<ButtonSample> buttons_;
    std::size_t buttonCount_ = 0;
};

}  // namespace platform
