/*
 * Converts currentStep into a fraction of the bar and feeds it to the inherited SetTargetValue()
 * and Move(), which clamp it and run the glide. Where the index changes, it does so before the
 * target is computed from it.
 */
#include "Game/UI/ScrollBarIncrementerSteps.h"

#include <cmath>

#include "platform/core/Archive.h"

namespace Game::UI {

void ScrollBarIncrementerSteps::OnEnable() {
    MoveToCurrentStep();
}

void ScrollBarIncrementerSteps::MoveToCurrentStep() {
    SetTargetValue(currentStepValue());
    Move();
}

void ScrollBarIncrementerSteps::Increment() {
    currentStep += 1;
    SetTargetValue((1.0f / steps) * static_cast<float>(currentStep));
    Move();
}

void ScrollBarIncrementerSteps::Decrement() {
    currentStep -= 1;
    SetTargetValue((1.0f / steps) * static_cast<float>(currentStep));
    Move();
}

void ScrollBarIncrementerSteps::UpdateScrollRect() {
    platform::Scrollbar* bar = scrollBar.get();
    if (!bar) return;
    const float value = bar->value();
    if (Approximately(value, currentStepValue())) return;
    // With 4 steps and currentStep 1, a bar released at 0.4 is 0.1 from the next page value 0.5,
    // so currentStep becomes 2 and the bar glides on to 0.5.
    if (std::fabs(value - GetStepValue(currentStep + 1)) <= 0.3f)
        currentStep += 1;
    else if (std::fabs(value - GetStepValue(currentStep - 1)) <= 0.3f)
        currentStep -= 1;
    SetTargetValue((1.0f / steps) * static_cast<float>(currentStep));
    Move();
}

void ScrollBarIncrementerSteps::Serialize(platform::Archive& archive) {
    ScrollBarIncrementer::Serialize(archive);
    archive.Field("scrollRect", scrollRect);
    archive.Field("currentStep", currentStep);
    archive.Field("steps", steps);
}

}  // namespace Game::UI
