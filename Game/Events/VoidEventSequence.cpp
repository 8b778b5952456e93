/*
 * A frame-driven timer that walks an index through a list of steps. Update adds the frame time,
 * compares it with the current step's delay and, once that is reached, clears the timer and runs
 * the step, which raises its event and then moves the index. Play, Stop and
 * SetCurrentSequenceEventIndex each write a single field, so listeners may call them during a
 * raise.
 */
#include "Game/Events/VoidEventSequence.h"

#include "platform/core/Time.h"

namespace Game::Events {

void VoidEventSequence::Play() {
    isPlaying_ = true;
}

void VoidEventSequence::Stop() {
    isPlaying_ = false;
}

void VoidEventSequence::SetCurrentSequenceEventIndex(std::int32_t index) {
    currentSequenceEventIndex_ = index;
}

void VoidEventSequence::OnEnable() {
    if (playOnAwake) isPlaying_ = true;
}

VoidSequenceEvent* VoidEventSequence::currentSequenceEvent() {
    if (currentSequenceEventIndex_ < 0 ||
        static_cast<std::size_t>(currentSequenceEventIndex_) >= sequenceEvents.size())
        return nullptr;
    return &sequenceEvents[static_cast<std::size_t>(currentSequenceEventIndex_)];
}

void VoidEventSequence::Update() {
    if (!isPlaying_) return;
    timeSinceLastSequenceEventExecuted_ += platform::Time::deltaTime();
    const VoidSequenceEvent* step = currentSequenceEvent();
    if (!step || timeSinceLastSequenceEventExecuted_ < step->delay) return;
    // Cleared before the raise, so a listener that reads the elapsed time sees 0.
    timeSinceLastSequenceEventExecuted_ = 0.0f;
    ExecuteCurrentSequenceEvent();
}

void VoidEventSequence::ExecuteCurrentSequenceEvent() {
    VoidSequenceEvent* step = currentSequenceEvent();
    if (!step) return;
    step->onEventRaied.Invoke();
    // Listeners may have moved the index anywhere; compare before adding so it cannot overflow.
    const auto count = static_cast<std::int64_t>(sequenceEvents.size());
    // With 3 steps, index 2 gives 3 >= 3 and wraps to 0, while index 0 advances to 1.
    if (static_cast<std::int64_t>(currentSequenceEventIndex_) + 1 >= count) {
        currentSequenceEventIndex_ = 0;
        isPlaying_ = isPlaying_ && isLooping;
    } else {
        ++currentSequenceEventIndex_;
    }
}

void VoidEventSequence::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("isLooping", isLooping);
    archive.Field("sequenceEvents", sequenceEvents);
}

}  // namespace Game::Events
