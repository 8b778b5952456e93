/*
 * Keeps a group's opacity and input flags and combines them up the hierarchy. Resolve walks the
 * ancestors afresh on each call, so a changed group counts from the next query with no cache to
 * refresh.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace platform {

void CanvasGroup::alpha(float v) {
    // Infinities of either sign also become 1 instead of clamping to the nearer end.
    alpha_ = std::isfinite(v) ? math::Clamp01(v) : 1.0f;
}

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
    CanvasGroupState state;
    for (const GameObject* g = &object; g; g = g->parentObject()) {
        bool stop = false;
        for (std::size_t i = 0; i < g->componentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(&g->componentAt(i));
            if (!group || !group->isActiveAndEnabled()) continue;
            // A group at 0.5 inside another at 0.5 gives 0.25.
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // Noted here and acted on after the loop, so other groups on the same object still
            // count.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return state;
}

void CanvasGroup::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("alpha", alpha_);
    ar.Field("interactable", interactable_);
    ar.Field("blocksRaycasts", blocksRaycasts_);
    ar.Field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace platform
