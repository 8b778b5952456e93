/*
 * Turns the object a director binding names into the one a track acts on. ResolveTrackTarget picks
 * the component type from the track kind and leaves the lookup to ComponentOf, while
 * ResolveTransform accepts any scene object or component. Nothing is stored between calls, and a
 * null result means there is no usable target.
 */
#include "platform/sequencer/TrackBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

namespace {

template <class T>
Object* ComponentOf(Object* bound) {
    // Only a scene object is searched. A bound component must already be a T, so binding some
    // other component beside a Light gives null, not that Light.
    if (auto* g = dynamic_cast<GameObject*>(bound)) return g->GetComponent<T>();
    return dynamic_cast<T*>(bound);
}

}  // namespace

Object* ResolveTrackTarget(TrackKind kind, Object* bound) {
    if (!bound) return nullptr;
    switch (kind) {
        case TrackKind::Light:
            return ComponentOf<Light>(bound);
        case TrackKind::AgentDestination:
            return ComponentOf<NavMeshAgent>(bound);
        case TrackKind::Fade:
            // The group is tried first, so a fade covers the whole subtree where it can, not just
            // one tint.
            if (Object* group = ComponentOf<CanvasGroup>(bound)) return group;
            return ComponentOf<Graphic>(bound);
        case TrackKind::Text:
            return ComponentOf<Text>(bound);
        case TrackKind::Tween:
            return ComponentOf<Transform>(bound);
        case TrackKind::Video:
            return ComponentOf<VideoPlayer>(bound);
        // These kinds drive no object, so even a valid binding resolves to null.
        case TrackKind::TimeDilation:
        case TrackKind::Signal:
            break;
    }
    return nullptr;
}

std::string_view ExpectedTarget(TrackKind kind) {
    switch (kind) {
        case TrackKind::Light:
            return "a Light";
        case TrackKind::AgentDestination:
            return "a NavMeshAgent";
        case TrackKind::Fade:
            return "a CanvasGroup or a Graphic (Image, Text)";
        case TrackKind::Text:
            return "a Text";
        case TrackKind::Tween:
            return "a scene object or its Transform";
        case TrackKind::Video:
            return "a VideoPlayer";
        case TrackKind::TimeDilation:
        case TrackKind::Signal:
            break;
    }
    return "nothing";
}

Transform* ResolveTransform(Object* bound) {
    if (auto* g = dynamic_cast<GameObject*>(bound)) return &g->transform();
    if (auto* c = dynamic_cast<Component*>(bound)) return &c->transform();
    return nullptr;
}

}  // namespace platform
