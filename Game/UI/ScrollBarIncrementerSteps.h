#pragma once
// ScrollBarIncrementerSteps: a scroll-bar incrementer whose bar is divided into `steps` equal pages.
// Increment() and Decrement() move one page; UpdateScrollRect() (bound to the end of a drag) snaps to
// the next or previous page when the bar was let go within 0.3 of it, trying the next page first, and
// otherwise springs back to the current page. currentStep itself is not clamped, only the target.
// With `steps` 0 every page value is infinite or NaN: the target clamps to 1 or stays where it was.
#include <cstdint>

#include "Game/UI/ScrollBarIncrementer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace Game::UI {

class ScrollBarIncrementerSteps : public ScrollBarIncrementer {
public:
    using ScrollBarIncrementer::Decrement;
    using ScrollBarIncrementer::Increment;

    void OnEnable() override;

    void Increment();
    void Decrement();
    void MoveToCurrentStep();
    float GetStepValue(std::int32_t step) const { return (1.0f / steps) * static_cast<float>(step); }
    void UpdateScrollRect();

    float oneStepValue() const { return 1.0f / steps; }
    float currentStepValue() const { return (1.0f / steps) * static_cast<float>(currentStep); }

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::ScrollRect> scrollRect;
    std::int32_t currentStep = 0;
    float steps = 1.0f;
};

}  // namespace Game::UI
