/*
 * Turns pointer events into a pressed state and an onClick call. Down and up only change the
 * pressed state; the click event goes through Press, as calls from code do, so interactability is
 * checked again at that moment.
 */
#include "platform/ui/Button.h"

#include "platform/core/Archive.h"

namespace platform {

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed(IsInteractable());
}
void Button::OnPointerUp(const PointerEventData&) {
    pressed(false);
}
void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Field("onClick", onClick_);
}

}  // namespace platform
