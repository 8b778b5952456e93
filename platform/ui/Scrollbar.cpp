/*
 * Keeps a draggable handle in step with a value, a size and a direction. The setters end in
 * UpdateVisuals, which turns those three into the handle's anchors on one axis. Dragging is
 * relative: OnBeginDrag records the value and the local press point, and OnDrag adds the movement
 * since then, so it does nothing unless the begin succeeded. Both measure in the rect that Area
 * picks.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Scrollbar::size(float v) {
    if (!std::isfinite(v)) return;
    size_ = math::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::direction(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

RectTransform* Scrollbar::handleRect() const {
    return handleRect_.get();
}
void Scrollbar::handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = math::Clamp01(v);
    // An equal value returns before the event, so a listener that writes the same value back does
    // not recurse.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    int axis = AxisOf(direction_);
    // Value 0.5 with size 0.2 starts at 0.5 * 0.8 = 0.4 and ends at 0.6; value 1 ends exactly at
    // 1.
    float start = value_ * (1.0f - size_);
    // Mirrors the span: a start of 0.2 with size 0.2 becomes 1 - 0.2 - 0.2 = 0.6.
    if (IsReversed(direction_)) start = 1.0f - size_ - start;
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = start;
    hi[axis] = start + size_;
    handle->anchorMin(lo);
    handle->anchorMax(hi);
}

RectTransform* Scrollbar::Area() const {
    if (RectTransform* h = handleRect_.get())
        if (RectTransform* parent = h->parentRect()) return parent;
    return GetComponent<RectTransform>();
}

void Scrollbar::OnPointerDown(const PointerEventData&) {
    pressed(IsInteractable());
}
void Scrollbar::OnPointerUp(const PointerEventData&) {
    pressed(false);
}

void Scrollbar::OnBeginDrag(const PointerEventData& data) {
    // Cleared first, so a refused begin also disables the OnDrag calls that follow.
    dragValid_ = false;
    RectTransform* area = Area();
    if (!IsInteractable() || !area) return;
    // The drag counts from where the press started, so the threshold's movement is not lost.
    dragValid_ = area->ScreenPointToLocalPoint(data.pressPosition, dragStartLocal_);
    dragStartValue_ = value_;
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    RectTransform* area = Area();
    Vector2 local;
    if (!dragValid_ || !IsInteractable() || !area || !area->ScreenPointToLocalPoint(data.position, local))
        return;
    int axis = AxisOf(direction_);
    Rect r = area->rect();
    float travel = (axis == 0 ? r.width : r.height) * (1.0f - size_);
    // Size 1 leaves no travel to divide by, and the negated test also rejects NaN.
    if (!(travel > 0)) return;
    float delta = (local[axis] - dragStartLocal_[axis]) / travel;
    value(dragStartValue_ + (IsReversed(direction_) ? -delta : delta));
}

void Scrollbar::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Field("handleRect", handleRect_);
    ar.Field("direction", direction_);
    ar.Field("value", value_);
    ar.Field("size", size_);
    ar.Field("onValueChanged", onValueChanged_);
}

// Loading writes the fields without the setters, so their limits are applied here, without firing
// the event.
void Scrollbar::OnAfterLoad() {
    value_ = std::isfinite(value_) ? math::Clamp01(value_) : 0.0f;
    size_ = std::isfinite(size_) ? math::Clamp01(size_) : 0.2f;
}

}  // namespace platform
