#pragma once
// InputTimeline: input by frame index, authored in code or read from a JSON file (docs/input-format.md).
// Frame 0 is the first frame the playing source fills. An entry changes the input from its frame on:
// an axis keeps its value until set again, a button stays held from "press" to "release", the
// pointer stays where it was put. Recordings use the same format, so a recording is a timeline.
//
//   InputTimeline t;
//   t.At(0).SetAxis("Horizontal", 1).Press("Fire1");
//   t.At(30).Release("Fire1").PointerAt({640, 360}).ClickPointer();
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

enum class KeyAction : std::uint8_t { Press, Release };

struct TimelineAxis {
    std::string name;
    float value = 0;
    friend bool operator==(const TimelineAxis&, const TimelineAxis&) = default;
};

// The actions on one button within a frame, in order ("click" is press then release).
struct TimelineButton {
    std::string name;
    std::vector<KeyAction> actions;
    friend bool operator==(const TimelineButton&, const TimelineButton&) = default;
};

struct InputTimelineFrame {
    std::int64_t frame = 0;
    std::vector<TimelineAxis> axes;
    std::vector<TimelineButton> buttons;
    std::optional<glm::vec2> pointerPosition;
    std::vector<KeyAction> pointerActions;
    std::vector<KeyAction> backActions;

    InputTimelineFrame& SetAxis(std::string_view name, float value);
    InputTimelineFrame& Press(std::string_view button);
    InputTimelineFrame& Release(std::string_view button);
    InputTimelineFrame& Click(std::string_view button);
    InputTimelineFrame& PointerAt(glm::vec2 position);
    InputTimelineFrame& PressPointer();
    InputTimelineFrame& ReleasePointer();
    InputTimelineFrame& ClickPointer();
    InputTimelineFrame& PressBack();
    InputTimelineFrame& ReleaseBack();
    InputTimelineFrame& TapBack();

    friend bool operator==(const InputTimelineFrame&, const InputTimelineFrame&) = default;
};

class InputTimeline {
public:
    // Throws InputFileError naming the file and the JSON path of the first problem.
    static InputTimeline Load(const std::filesystem::path& file);
    // `fileName` only names the text in errors.
    static InputTimeline Parse(std::string_view json, const std::string& fileName = "<memory>");

    // The entry of a frame index (made if missing; entries stay ordered by frame). Negative indices
    // are refused with std::invalid_argument.
    InputTimelineFrame& At(std::int64_t frame);
    const std::vector<InputTimelineFrame>& frames() const { return frames_; }
    bool empty() const { return frames_.empty(); }
    // One past the last frame with an entry (0 when empty).
    std::int64_t length() const { return frames_.empty() ? 0 : frames_.back().frame + 1; }

    std::string ToJson() const;
    // Throws InputFileError when the file cannot be written.
    void Save(const std::filesystem::path& file) const;

    friend bool operator==(const InputTimeline&, const InputTimeline&) = default;

private:
    std::vector<InputTimelineFrame> frames_;
};

}  // namespace platform
