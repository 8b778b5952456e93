#pragma once
// TimedEvent: a one-shot timer that raises `onTimerStart` when started and `onTimerFinished` when
// `targetTime` seconds have been counted. It counts scaled frame time, or real time with
// `useUnscaledTime` (so it still runs while the game is paused with a time scale of 0).
//
//   stopped --StartTimer--> playing --Pause--> paused --Resume--> playing --target reached--> finished
//
// StartTimer while playing is ignored (no restart); Stop only affects a playing timer (a paused one
// keeps its time). Resume on a finished timer finishes it again on the next frame. Disabling the
// component freezes the timer without changing its state. A target of 0 or less finishes on the first
// frame after the start.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class TimedEvent : public platform::Behaviour {
public:
    // Bindable.
    void StartTimer();
    void Pause();
    void Resume();
    void Stop();

    bool isTimerPlaying() const { return isTimerPlaying_; }
    float currentTime() const { return currentTime_; }

    void OnEnable() override;
    void Update() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    float targetTime = 0.0f;
    VoidBindableEvent onTimerStart;
    VoidBindableEvent onTimerFinished;

protected:
    // Finishes the timer (and raises `onTimerFinished`) once the target is reached, playing or not.
    void CheckForTimerCompletion();

private:
    // Run-time.
    bool isTimerPlaying_ = false;
    float currentTime_ = 0.0f;
};

}  // namespace Game::Events
