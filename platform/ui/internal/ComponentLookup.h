#pragma once
// Component lookups for the layout and drawing walks, which ask every element of a tree for its rect
// (and every ancestor for its canvas) several times a frame. They find exactly what GetComponent<T>()
// finds, without a cast search over every component:
// - RectTransform is final, so an exact type match is the same test as the cast;
// - the object's Transform, and its RectTransforms, are never canvases, so the canvas search casts only
//   the other components.
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui_detail {

inline bool IsRectTransform(const Component& c) {
    return typeid(c) == typeid(RectTransform);
}

inline RectTransform* FindRect(const GameObject& object) {
    const Transform* own = &object.transform();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (&c != own && IsRectTransform(c) && !c.destroyRequested()) return static_cast<RectTransform*>(&c);
    }
    return nullptr;
}

inline Canvas* FindCanvas(const GameObject& object) {
    const Transform* own = &object.transform();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (&c == own || IsRectTransform(c)) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && !c.destroyRequested()) return canvas;
    }
    return nullptr;
}

}  // namespace platform::ui_detail
