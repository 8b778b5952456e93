#pragma once
// Scrollbar: a handle of `size` (0..1 of the bar) at `value` (0..1), moved by dragging it or set in
// code; onValueChanged fires when the value changes. Dragging moves the value by the pointer's
// movement along the bar over the part of the bar the handle can travel. Non-finite input is ignored.
#include "platform/core/Ref.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/ui/Direction.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Scrollbar : public Selectable,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    Scrollbar() = default;

    float value() const { return value_; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void size(float v);
    ScrollbarDirection direction() const { return direction_; }
    void direction(ScrollbarDirection d);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* r);
    FloatBindableEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Area() const;

    Ref<RectTransform> handleRect_;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    FloatBindableEvent onValueChanged_;
    float dragStartValue_ = 0.0f;
    Vector2 dragStartLocal_{0, 0};
    bool dragValid_ = false;
};

}  // namespace platform
