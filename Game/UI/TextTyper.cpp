/*
 * Types a text into a label with a coroutine that appends one UTF-8 sequence per step to whatever
 * the label holds. Play() must stop the old routine before starting the next, or both would append
 * to the same label. typingCoroutine is cleared both on stopping and on a normal end.
 */
#include "Game/UI/TextTyper.h"

#include "platform/core/Archive.h"

namespace Game::UI {

namespace {

// Bytes of the UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    // For example 0xC3 gives 2 and 0xE2 gives 3; 0xF8 and above count as 1, so typing still
    // advances.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TextTyper::Play(std::string_view value) {
    if (platform::Text* label = text.get()) label->SetText("");
    targetText.assign(value);
    StopTyping();
    ended_ = false;
    const platform::RoutineHandle handle = StartRoutine(Type());
    if (!ended_) typingCoroutine = handle;
}

void TextTyper::StopTyping() {
    if (!typingCoroutine) return;
    const platform::RoutineHandle handle = typingCoroutine;
    typingCoroutine = {};
    StopRoutine(handle);
}

platform::Routine TextTyper::Type() {
    co_await platform::EndOfFrame{};
    std::size_t i = 0;
    while (true) {
        platform::Text* label = text.get();
        if (!label || label->text() == targetText || i >= targetText.size()) break;
        // A sequence cut short at the end is capped to the bytes left: a final lone 0xE2 asks for
        // 3 and gets 1.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(targetText[i])), targetText.size() - i);
        shown_.assign(label->text());
        shown_.append(targetText, i, n);
        label->SetText(shown_);
        i += n;
        co_await platform::WaitForSecondsRealtime{delay};
    }
    ended_ = true;
    typingCoroutine = {};
}

void TextTyper::OnDisable() {
    StopTyping();
}

void TextTyper::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("text", text);
    archive.Field("delay", delay);
}

}  // namespace Game::UI
