#pragma once
// Writes input files (docs/input-format.md) to a stream, one frame entry per line, without building
// strings: names are escaped straight into the stream and floats go through std::to_chars in their
// shortest form, which reads back to the same float.
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/InputFrame.h"
#include "platform/input/InputTimeline.h"

namespace platform::detail {

// Up to three alternating actions: enough for any one frame of a button as the input system sees it.
struct KeyActions {
    KeyAction items[3]{};
    std::uint8_t count = 0;
    std::span<const KeyAction> view() const { return {items, count}; }
};

// The actions that turn a button held (or not) at the end of the previous frame into `state`.
KeyActions ActionsFor(bool wasHeld, ButtonState state);

class InputFileWriter {
public:
    explicit InputFileWriter(std::ostream& out) : out_(out) {}

    void BeginFile();
    void EndFile();

    // Opens a frame entry with no items yet (a no-op when one is open).
    void Frame(std::int64_t frame);
    // A frame entry is opened by its first item and closed by EndFrame; items go in this order:
    // axes, buttons, pointer position, pointer actions, back actions.
    void Axis(std::int64_t frame, std::string_view name, float value);
    void Button(std::int64_t frame, std::string_view name, std::span<const KeyAction> actions);
    void PointerPosition(std::int64_t frame, glm::vec2 position);
    void PointerActions(std::int64_t frame, std::span<const KeyAction> actions);
    void BackActions(std::int64_t frame, std::span<const KeyAction> actions);
    void EndFrame();
    // The frame index of the latest entry opened (-1 before the first).
    std::int64_t lastFrame() const { return lastFrame_; }

private:
    enum class Section { None, Axes, Buttons, Pointer };
    void Enter(std::int64_t frame, Section section, std::string_view key);
    void WriteString(std::string_view s);
    void WriteFloat(float v);
    void WriteInt(std::int64_t v);
    void WriteActions(std::span<const KeyAction> actions);

    std::ostream& out_;
    bool frameOpen_ = false;
    bool anyFrame_ = false;
    bool firstInSection_ = true;
    std::int64_t lastFrame_ = -1;
    Section section_ = Section::None;
};

}  // namespace platform::detail
