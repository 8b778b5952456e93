#pragma once
// VoidEventSequence: raises its steps one after another, each `delay` seconds of scaled time after
// the previous one, optionally looping.
//
// At most one step runs per frame, even with delays of 0. A step's delay counts from the frame in
// which the previous step ran; the time beyond the delay is dropped. After the last step the index
// goes back to 0 and the sequence keeps playing only if `isLooping`. Play and Stop never reset the
// index or the elapsed time, so a stopped sequence resumes where it was.
//
// Choices made here:
// - With no steps, or with an index set outside them, there is no step to run: nothing is raised and
//   the elapsed time keeps counting until the index points at a step again.
// - A Stop() made by a listener of the last step holds: the wrap-around does not turn a looping
//   sequence back on.
// - A listener that moves the index (SetCurrentSequenceEventIndex) sees it advanced by one afterwards,
//   like any step.
#include <cstdint>
#include <vector>

#include "Game/Events/VoidSequenceEvent.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class VoidEventSequence : public platform::Behaviour {
public:
    // Bindable.
    void Play();
    void Stop();
    // Not checked: an index outside the steps leaves nothing to run.
    void SetCurrentSequenceEventIndex(std::int32_t index);

    std::int32_t currentSequenceEventIndex() const { return currentSequenceEventIndex_; }
    float timeSinceLastSequenceEventExecuted() const { return timeSinceLastSequenceEventExecuted_; }
    bool isPlaying() const { return isPlaying_; }

    void OnEnable() override;
    void Update() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool playOnAwake = false;
    bool isLooping = false;
    std::vector<VoidSequenceEvent> sequenceEvents;

protected:
    // The step waiting to run, or null when the index is outside the steps.
    VoidSequenceEvent* currentSequenceEvent();
    // Raises the current step and moves on to the next one.
    void ExecuteCurrentSequenceEvent();

private:
    // Run-time.
    std::int32_t currentSequenceEventIndex_ = 0;
    float timeSinceLastSequenceEventExecuted_ = 0.0f;
    bool isPlaying_ = false;
};

}  // namespace Game::Events
