#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the scroll view's own rect
// when none is set) along the enabled axes; the content is kept covering the viewport (clamped, no
// elastic overshoot or inertia). normalizedPosition is (0, 0) with the content's lower-left corner at
// the viewport's and (1, 1) at its upper-right; an axis whose content fits the viewport reads 0.
// Scroll bars follow the content (value and size) and move it when they change. onValueChanged
// passes (x, y, 0) - the event carries a 3-vector, the bindable argument kinds have no 2-vector - and
// fires whenever the normalized position changed since the last frame, by drag, bar or code.
// The content is expected to sit in a parent space aligned with the viewport (usually its child).
#include "platform/core/Ref.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;

    RectTransform* content() const;
    void content(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const;
    void viewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void vertical(bool v) { vertical_ = v; }
    Scrollbar* horizontalScrollbar() const;
    void horizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const;
    void verticalScrollbar(Scrollbar* s);
    Vector3BindableEvent& onValueChanged() { return onValueChanged_; }

    Vector2 normalizedPosition() const;
    void normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v) { SetNormalized(1, v); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& archive) override;

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
    };
    // Content and view bounds in the viewport's local space.
    bool GetBounds(Bounds& view, Bounds& content) const;
    void SetNormalized(int axis, float value);
    // Moves the content by a viewport-space offset.
    void MoveContent(const Vector2& viewportOffset);
    void Clamp();
    void SyncBars();
    void Notify();
    void Subscribe();
    void Unsubscribe();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    Vector3BindableEvent onValueChanged_;

    bool dragging_ = false;
    bool dragValid_ = false;
    Vector2 dragStartLocal_{0, 0};
    Vector2 lastNotified_{-1, -1};
    bool updatingBars_ = false;
    Ref<Scrollbar> subscribedH_, subscribedV_;
    CallbackToken tokenH_{}, tokenV_{};
};

}  // namespace platform
