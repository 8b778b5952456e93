/*
 * Holds the tint and pointer-hit rules that drawn elements share. Drawing and hit testing both ask
 * CanvasGroup for the inherited state each time, while the rect supplies the canvas and the hit
 * area.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/internal/ComponentLookup.h"

namespace platform {
namespace {
float Channel(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void Graphic::color(const Color& c) {
    // Channels are judged one by one: a NaN red keeps the old red while the others change. Finite
    // values are not clamped.
    color_ = {Channel(c.r, color_.r), Channel(c.g, color_.g), Channel(c.b, color_.b), Channel(c.a, color_.a)};
}

RectTransform* Graphic::rectTransform() const {
    return ui_detail::FindRect(gameObject());
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

Color Graphic::drawColor() const {
    Color c = color_;
    // A tint alpha of 0.8 under a group at 0.5 draws at 0.4; color_ itself stays unchanged.
    c.a *= CanvasGroup::Resolve(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    RectTransform* rect = rectTransform();
    if (!rect || !rect->ContainsScreenPoint(screenPoint)) return false;
    // The climb through the groups is left until last, so points outside the rect never pay for
    // it.
    return CanvasGroup::Resolve(gameObject()).blocksRaycasts;
}

void Graphic::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("color", color_);
    ar.Field("raycastTarget", raycastTarget_);
}

}  // namespace platform
