/*
 * Decides whether a widget may take input and saves its flag and graphic after the base fields;
 * the pressed state is not saved.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

void Selectable::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("interactable", interactable_);
    ar.Field("targetGraphic", targetGraphic_);
}

}  // namespace platform
