/*
 * Maps a pointer position to a value in a range and shows that value through anchors. A press or
 * drag goes from UpdateDrag through normalizedValue to Set, which clamps, stores, redraws and then
 * notifies. Changing a bound or the rounding sends the current value through Set again, so it may
 * move and fire the event. Unlike a relative drag, each pointer position alone determines the
 * value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr EnumEntry kDirections[] = {
    {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};

}  // namespace

std::span<const EnumEntry> EnumEntries(SliderDirection*) {
    return kDirections;
}

void Slider::minValue(float v) {
    if (!std::isfinite(v)) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::maxValue(float v) {
    if (!std::isfinite(v)) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::direction(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
    return fillRect_.get();
}
void Slider::fillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const {
    return handleRect_.get();
}
void Slider::handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound not above its high one. With min 5 and max 2, hi becomes 5
    // and the result is 5.
    float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, minValue_, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = Clamp(v);
    if (v == value_) {
        // The value may be unchanged while its range is not: 5 in 0..10 sits at 0.5, but at 0.25
        // once max is 20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty or inverted range has no length to divide by, so it reads as the start.
    if (maxValue_ <= minValue_) return 0.0f;
    return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::normalizedValue(float t) {
    if (!std::isfinite(t)) return;
    // In a range of 10..30, t = 0.25 gives 15. Going through value() adds the rounding and the
    // event.
    value(minValue_ + (maxValue_ - minValue_) * math::Clamp01(t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = AxisOf(direction_);
    bool reversed = IsReversed(direction_);
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Reversed, the fill grows from the far end: t = 0.3 covers 0.7..1.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Equal anchors pin the handle to one point on this axis; the other axis keeps its own
        // anchors.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin(lo);
        handle->anchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(data.position, local)) return;
    Rect r = area->rect();
    int axis = AxisOf(direction_);
    float length = axis == 0 ? r.width : r.height;
    if (!(length > 0)) return;
    // Measured from the rect's near edge: with x = -100 and width 200, local 50 gives 150 / 200 =
    // 0.75. Positions past the ends are clamped by normalizedValue.
    float t = (local[axis] - (axis == 0 ? r.x : r.y)) / length;
    normalizedValue(IsReversed(direction_) ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // Set before the value moves, so a change listener already sees isPressed() as true.
    pressed(true);
    UpdateDrag(data);
}

void Slider::OnPointerUp(const PointerEventData&) {
    pressed(false);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Field("fillRect", fillRect_);
    ar.Field("handleRect", handleRect_);
    ar.Field("direction", direction_);
    ar.Field("minValue", minValue_);
    ar.Field("maxValue", maxValue_);
    ar.Field("wholeNumbers", wholeNumbers_);
    ar.Field("value", value_);
    ar.Field("onValueChanged", onValueChanged_);
}

void Slider::OnAfterLoad() {
    // The bounds are repaired before the value, because Clamp reads them.
    if (!std::isfinite(minValue_)) minValue_ = 0;
    if (!std::isfinite(maxValue_)) maxValue_ = 1;
    value_ = std::isfinite(value_) ? Clamp(value_) : minValue_;
}

}  // namespace platform
