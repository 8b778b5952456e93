#pragma once
// Button: fires onClick once per click (a press and release over the same button) while interactable.
#include "platform/reflect/BindableEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Button() = default;

    BindableEvent<>& onClick() { return onClick_; }

    // Clicks the button from code (does nothing while not interactable).
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void Serialize(Archive& archive) override;

private:
    BindableEvent<> onClick_;
};

}  // namespace platform
