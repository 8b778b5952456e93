/*
 * Glides a scroll bar by running a coroutine that rewrites the bar's value once per frame. The
 * step methods derive targetValue from the bar's current value and call Move(), which replaces a
 * glide in progress and refreshes the buttons. SetTargetValue() alone starts nothing, but a
 * running glide follows the new target, since the routine re-reads targetValue each frame.
 */
#include "Game/UI/ScrollBarIncrementer.h"

#include <cmath>
#include <limits>

#include "platform/core/Archive.h"
#include "platform/core/Time.h"

namespace Game::UI {

bool ScrollBarIncrementer::Approximately(float a, float b) {
    const float largest = std::fmax(std::fabs(a), std::fabs(b));
    // The denormal term keeps the limit above zero when both values are 0; without it the strict
    // comparison would fail and a bar resting at its target 0 would never finish.
    return std::fabs(a - b) < std::fmax(1e-6f * largest, 8.0f * std::numeric_limits<float>::denorm_min());
}

void ScrollBarIncrementer::OnEnable() {
    Move();
}

void ScrollBarIncrementer::Increment(float step) {
    if (platform::Scrollbar* bar = scrollBar.get()) SetTargetValue(bar->value() + step);
    Move();
}

void ScrollBarIncrementer::Decrement(float step) {
    if (platform::Scrollbar* bar = scrollBar.get()) SetTargetValue(bar->value() - step);
    Move();
}

void ScrollBarIncrementer::SetTargetValue(float value) {
    // A NaN fails both comparisons below and would be stored as the target.
    if (std::isnan(value)) return;
    targetValue = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void ScrollBarIncrementer::Move() {
    CancelMove();
    moveEnded_ = false;
    const platform::RoutineHandle handle = StartRoutine(MoveRoutine());
    // A bar already at its target ends the routine before StartRoutine returns.
    if (!moveEnded_) moveRoutine = handle;
    SetButtonsStatus(targetValue);
}

void ScrollBarIncrementer::CancelMove() {
    if (!moveRoutine) return;
    const platform::RoutineHandle handle = moveRoutine;
    moveRoutine = {};
    StopRoutine(handle);
}

platform::Routine ScrollBarIncrementer::MoveRoutine() {
    while (true) {
        platform::Scrollbar* bar = scrollBar.get();
        if (!bar || Approximately(bar->value(), targetValue)) break;
        // With speed 10 and a 0.02 s frame t is 0.2, so a bar going from 0 to 1 reaches 0.2, then
        // 0.36, slowing as it nears.
        float t = speed * platform::Time::deltaTime();
        // The negated test also turns a NaN into 0; the cap at 1 below lands on the target instead
        // of overshooting.
        if (!(t > 0.0f)) t = 0.0f;
        if (t > 1.0f) t = 1.0f;
        const float value = bar->value();
        bar->value(value + (targetValue - value) * t);
        co_await platform::NextFrame{};
    }
    moveEnded_ = true;
    moveRoutine = {};
}

void ScrollBarIncrementer::SetButtonsStatus(float value) {
    if (platform::Button* button = incrementButton.get()) button->interactable(value < 0.99f);
    if (platform::Button* button = decrementButton.get()) button->interactable(value > 0.01f);
}

void ScrollBarIncrementer::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("scrollBar", scrollBar);
    archive.Field("speed", speed);
    archive.Field("incrementButton", incrementButton);
    archive.Field("decrementButton", decrementButton);
}

}  // namespace Game::UI
