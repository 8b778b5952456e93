#pragma once
// ScrollBarIncrementer: buttons that glide a scroll bar by a step.
//
// Move() restarts a routine that, from the frame of the call, moves the bar's value a fraction
// speed x scaled frame time of the way to targetValue each frame until the two are approximately
// equal; the buttons reflect the destination at once. targetValue always stays within [0, 1]; a NaN
// target is ignored. The increment button is interactable below 0.99, the decrement button above
// 0.01. The 2-vector form of SetButtonsStatus (for a scroll view's value-changed event) uses x; it is
// also offered with a 3-vector, the argument kind those events carry.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace Game::UI {

class ScrollBarIncrementer : public platform::Behaviour {
public:
    void OnEnable() override;

    virtual void Increment(float step);
    virtual void Decrement(float step);
    virtual void SetTargetValue(float value);
    virtual void Move();
    virtual void CancelMove();

    void SetButtonsStatus(float value);
    void SetButtonsStatus(const platform::Vector2& value) { SetButtonsStatus(value.x); }
    void SetButtonsStatus(const platform::Vector3& value) { SetButtonsStatus(value.x); }

    float target() const { return targetValue; }
    bool moving() const { return static_cast<bool>(moveRoutine); }

    // |a - b| < max(1e-6 x max(|a|, |b|), 8 x the smallest positive float).
    static bool Approximately(float a, float b);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Scrollbar> scrollBar;
    float speed = 10.0f;
    platform::Ref<platform::Button> incrementButton;
    platform::Ref<platform::Button> decrementButton;

protected:
    platform::Routine MoveRoutine();

    platform::RoutineHandle moveRoutine;
    float targetValue = 0.0f;

private:
    bool moveEnded_ = false;
};

}  // namespace Game::UI
