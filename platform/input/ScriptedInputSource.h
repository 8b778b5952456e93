#pragma once
// ScriptedInputSource: input made in code or played from a timeline. It keeps the input state between
// frames (axis values, held buttons, the pointer, the back key) and reports it whole at every Fill.
//
// Code calls change the state for the next frame and after: SetAxis holds a value until set again,
// Press holds a button until Release, Click presses and releases within the next frame (both went
// down and went up that frame). Calls made before a frame's Fill come before that frame's timeline
// entry. A redundant action (pressing a held button, releasing a released one) does nothing.
//
//   ScriptedInputSource input;
//   InputSystem::Install(engine).SetSource(&input);
//   input.SetAxis("Horizontal", 1);
//   input.Press("Fire1");
//   input.ClickAt({640, 360});
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/InputTimeline.h"

namespace platform {

class ScriptedInputSource : public InputSource {
public:
    ScriptedInputSource() = default;
    explicit ScriptedInputSource(InputTimeline timeline) { Play(std::move(timeline)); }

    // Plays a timeline from the next frame on (its frame 0); the current state is kept.
    void Play(InputTimeline timeline);
    const InputTimeline& timeline() const { return timeline_; }
    // Frames filled since the last Play (the timeline frame the next Fill applies).
    std::int64_t frameIndex() const { return frameIndex_; }
    // True once every timeline entry has been applied.
    bool finished() const { return cursor_ >= timeline_.frames().size(); }

    void SetAxis(std::string_view name, float value);
    void Press(std::string_view button);
    void Release(std::string_view button);
    void Click(std::string_view button);

    void SetPointer(glm::vec2 position);
    void PressPointer();
    void ReleasePointer();
    void ClickPointer();
    // Moves the pointer and clicks there.
    void ClickAt(glm::vec2 position);

    void PressBack();
    void ReleaseBack();
    void TapBack();

    // Releases everything (the releases show next frame) and sets every axis to 0.
    void ReleaseAll();

    void Fill(InputFrame& frame) override;

private:
    KeySample& Button(std::string_view name);
    void Apply(const InputTimelineFrame& entry);
    static void Apply(KeySample& key, KeyAction action);

    InputTimeline timeline_;
    std::size_t cursor_ = 0;
    std::int64_t frameIndex_ = 0;
    std::vector<AxisSample> axes_;
    std::vector<ButtonSample> buttons_;
    PointerSample pointer_;
    KeySample back_;
};

}  // namespace platform
