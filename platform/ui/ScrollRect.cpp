/*
 * Scrolls by shifting the content's anchored position, with view and content bounds compared in
 * the viewport's local space. Drags, scroll bars and position setters all end in MoveContent.
 * SyncBars then pushes the result to the bars, with updatingBars_ set so their change events do
 * not scroll again. LateUpdate repeats the bar sync each frame and reports a position that differs
 * from the last one notified. Bar listeners exist only between OnEnable and OnDisable.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace platform {

RectTransform* ScrollRect::content() const {
    return content_.get();
}
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}
Scrollbar* ScrollRect::horizontalScrollbar() const {
    return horizontalScrollbar_.get();
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return verticalScrollbar_.get();
}

void ScrollRect::horizontalScrollbar(Scrollbar* s) {
    // Listeners come off both bars before the reference changes. While disabled none are added;
    // OnEnable does that later.
    Unsubscribe();
    horizontalScrollbar_ = s;
    if (isActiveAndEnabled()) Subscribe();
}

void ScrollRect::verticalScrollbar(Scrollbar* s) {
    Unsubscribe();
    verticalScrollbar_ = s;
    if (isActiveAndEnabled()) Subscribe();
}

// Goes through world corners, so the content's own scale and rotation count; a rotated content
// yields its axis-aligned box. When this returns false the outputs may be partly filled and must
// not be used.
bool ScrollRect::GetBounds(Bounds& view, Bounds& content) const {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!v || !c) return false;
    Rect vr = v->rect();
    view = {vr.position(), vr.position() + vr.size()};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform& vt = v->transform();
    for (int i = 0; i < 4; ++i) {
        Vector3 p = vt.InverseTransformPoint(corners[i]);
        Vector2 q(p.x, p.y);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        content.min = i == 0 ? q : glm::min(content.min, q);
        content.max = i == 0 ? q : glm::max(content.max, q);
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds view, content;
    if (!GetBounds(view, content)) return {0, 0};
    Vector2 result(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        // With a view of 0 to 100 and content from -75 to 225, 200 is hidden and the result is 75
        // / 200 = 0.375. The threshold avoids dividing by almost zero.
        if (hidden > 1e-4f) result[axis] = math::Clamp01((view.min[axis] - content.min[axis]) / hidden);
    }
    return result;
}

void ScrollRect::normalizedPosition(const Vector2& v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

void ScrollRect::MoveContent(const Vector2& viewportOffset) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // Converted as a vector, so translation plays no part, then into the parent's space, where
    // anchored positions are measured.
    Vector3 world = v->transform().TransformVector({viewportOffset.x, viewportOffset.y, 0});
    Vector3 local = world;
    if (Transform* parent = c->transform().parent()) local = parent->InverseTransformVector(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    c->anchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

// Inverse of normalizedPosition for one axis. In a view of 0 to 100 with content from -75 to 225,
// a value of 0.75 wants the minimum at -150, so the content moves by -75. The event is left to
// LateUpdate.
void ScrollRect::SetNormalized(int axis, float value) {
    if (!std::isfinite(value)) return;
    Bounds view, content;
    if (!GetBounds(view, content)) return;
    float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
    if (!(hidden > 1e-4f)) return;
    float desiredMin = view.min[axis] - math::Clamp01(value) * hidden;
    Vector2 offset(0, 0);
    offset[axis] = desiredMin - content.min[axis];
    if (offset[axis] == 0) return;
    MoveContent(offset);
    SyncBars();
}

void ScrollRect::Clamp() {
    Bounds view, content;
    if (!GetBounds(view, content)) return;
    Vector2 offset(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 0) {
            offset[axis] = view.min[axis] - content.min[axis];  // fits: rests at the lower edge
        } else if (content.min[axis] > view.min[axis]) {
            // A gap at the lower edge: content from 10 to 310 in a view of 0 to 100 moves by -10.
            // Being larger than the view, it cannot open a gap at the other side.
            offset[axis] = view.min[axis] - content.min[axis];
        } else if (content.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - content.max[axis];
        }
    }
    if (offset != Vector2(0, 0)) MoveContent(offset);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* v = viewport();
    dragging_ = true;
    // Measured from where the press began, so movement before the drag was recognised still
    // counts.
    dragValid_ = v && content_.get() && v->ScreenPointToLocalPoint(data.pressPosition, dragStartLocal_);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* v = viewport();
    Vector2 local;
    if (!dragValid_ || !v || !v->ScreenPointToLocalPoint(data.position, local)) return;
    Vector2 offset = local - dragStartLocal_;
    // Rebased on every event, so pointer travel beyond the clamped edge is not stored up and
    // reversing direction moves the content at once.
    dragStartLocal_ = local;
    if (!horizontal_) offset.x = 0;
    if (!vertical_) offset.y = 0;
    if (offset == Vector2(0, 0)) return;
    MoveContent(offset);
    Clamp();
    SyncBars();
    Notify();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    dragValid_ = false;
}

void ScrollRect::SyncBars() {
    Bounds view, content;
    if (!GetBounds(view, content)) return;
    Vector2 n = normalizedPosition();
    updatingBars_ = true;
    Scrollbar* bars[2] = {horizontalScrollbar_.get(), verticalScrollbar_.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        float contentSize = content.max[axis] - content.min[axis];
        float viewSize = view.max[axis] - view.min[axis];
        // A view of 100 over content of 300 gives a handle size of one third; empty content gives
        // a full-size one.
        float size = contentSize > 0 ? math::Clamp01(viewSize / contentSize) : 1.0f;
        if (bar->size() != size) bar->size(size);
        bar->value(n[axis]);
    }
    updatingBars_ = false;
}

void ScrollRect::Notify() {
    Vector2 n = normalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the call, so a listener that leads back here at the same position does not
    // fire the event again.
    lastNotified_ = n;
    onValueChanged_.Invoke(Vector3(n.x, n.y, 0));
}

void ScrollRect::LateUpdate() {
    if (!content_.get()) return;
    SyncBars();
    Notify();
}

void ScrollRect::Subscribe() {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        // Remembers which bar the token belongs to, so Unsubscribe works on that bar even if the
        // configured one has changed.
        subscribedH_ = h;
        tokenH_ = h->onValueChanged().AddListener([this](float v) {
            if (!updatingBars_ && horizontal_) SetNormalized(0, v);
        });
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        subscribedV_ = v;
        tokenV_ = v->onValueChanged().AddListener([this](float value) {
            if (!updatingBars_ && vertical_) SetNormalized(1, value);
        });
    }
}

void ScrollRect::Unsubscribe() {
    if (Scrollbar* h = subscribedH_.get()) h->onValueChanged().RemoveListener(tokenH_);
    if (Scrollbar* v = subscribedV_.get()) v->onValueChanged().RemoveListener(tokenV_);
    // Cleared so that a repeated Unsubscribe does nothing.
    subscribedH_.reset();
    subscribedV_.reset();
}

void ScrollRect::OnEnable() {
    Subscribe();
    // Takes the current position as already reported, so enabling alone does not fire the event.
    lastNotified_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
    Unsubscribe();
    // A drag cut short by disabling must not resume, so later OnDrag calls are ignored until a new
    // OnBeginDrag.
    dragging_ = false;
    dragValid_ = false;
}

void ScrollRect::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    // Only the configuration is archived; drag state and subscriptions are rebuilt at run time.
    ar.Field("content", content_);
    ar.Field("viewport", viewport_);
    ar.Field("horizontal", horizontal_);
    ar.Field("vertical", vertical_);
    ar.Field("horizontalScrollbar", horizontalScrollbar_);
    ar.Field("verticalScrollbar", verticalScrollbar_);
    ar.Field("onValueChanged", onValueChanged_);
}

}  // namespace platform
