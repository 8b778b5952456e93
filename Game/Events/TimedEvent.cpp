/*
 * Accumulates frame time while the playing flag is set and raises the finish event once the target
 * is met.
 */
#include "Game/Events/TimedEvent.h"

#include "platform/core/Time.h"

namespace Game::Events {

void TimedEvent::StartTimer() {
    if (isTimerPlaying_) return;
    // State is set before the event, so a handler that calls Pause or Stop takes effect.
    currentTime_ = 0.0f;
    isTimerPlaying_ = true;
    onTimerStart.Invoke();
}

void TimedEvent::Pause() {
    isTimerPlaying_ = false;
}

// Keeps the counted time and does not raise onTimerStart.
void TimedEvent::Resume() {
    isTimerPlaying_ = true;
}

void TimedEvent::Stop() {
    if (!isTimerPlaying_) return;
    currentTime_ = 0.0f;
    isTimerPlaying_ = false;
}

void TimedEvent::OnEnable() {
    if (playOnAwake) StartTimer();
}

void TimedEvent::Update() {
    if (!isTimerPlaying_) return;
    // With a target of 1 and frames of 0.4, the count goes 0.4, 0.8, 1.2 and finishes on the third
    // frame, staying at 1.2.
    currentTime_ += useUnscaledTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
    CheckForTimerCompletion();
}

void TimedEvent::CheckForTimerCompletion() {
    if (currentTime_ < targetTime) return;
    // Cleared first, so a finish handler can call StartTimer again.
    isTimerPlaying_ = false;
    onTimerFinished.Invoke();
}

void TimedEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("useUnscaledTime", useUnscaledTime);
    archive.Field("targetTime", targetTime);
    archive.Field("onTimerStart", onTimerStart);
    archive.Field("onTimerFinished", onTimerFinished);
}

}  // namespace Game::Events
