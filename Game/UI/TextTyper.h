#pragma once
// TextTyper: reveals a text in a label one character at a time, in real time (dialogue lines).
//
// Play clears the label, stops a typing in progress and starts again. The routine waits for the end
// of the frame, then appends one character of targetText to the label's current text every `delay`
// seconds of real time (at most one per frame) until the label equals targetText or every character
// has been appended. A character is one UTF-8 code point, so a partly typed text is never broken
// mid-character. Disabling stops the typing and leaves the part typed so far.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class TextTyper : public platform::Behaviour {
public:
    void Play(std::string_view value);
    void Play(const char* value) { Play(std::string_view(value ? value : "")); }

    bool typing() const { return static_cast<bool>(typingCoroutine); }

    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Text> text;
    float delay = 0.0f;
    std::string targetText;

protected:
    platform::RoutineHandle typingCoroutine;

private:
    platform::Routine Type();
    void StopTyping();

    std::string shown_;
    bool ended_ = false;
};

}  // namespace Game::UI
