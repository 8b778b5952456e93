/*
 * Keeps a rect's anchored position and its Transform's local position in step, and derives sizes,
 * corners and hit tests from the same fields. Field setters first sync, absorbing a position
 * written straight to the Transform, then change their field and write the local position back.
 * The last agreed state (written_, reference_, placed_, placedUnder_) tells a foreign write or a
 * reparent from the rect's own writes. Sizes are not cached: size() recurses up through parent
 * rects, while LayoutIn takes the parent's size from its caller.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/internal/ComponentLookup.h"

namespace platform {
namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Accepts or rejects the vector as a whole: (NaN, 5) keeps both previous components.
Vector2 Keep(const Vector2& value, const Vector2& previous) {
    return Finite(value) ? value : previous;
}

// Counted atomically: it costs nothing here and keeps the count sound whichever thread frees a rect.
std::atomic<std::uint64_t> rectsDestroyed{0};

}  // namespace

RectTransform::~RectTransform() {
    rectsDestroyed.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t RectTransform::destroyedCount() {
    return rectsDestroyed.load(std::memory_order_relaxed);
}

void RectTransform::anchorMin(const Vector2& v) {
    // Must precede the write below, which would otherwise overwrite a position set directly on the
    // Transform. The anchored position itself is kept, so moving an anchor moves the element.
    SyncFromTransform();
    anchorMin_ = Keep(v, anchorMin_);
    WriteLocalPosition();
}

void RectTransform::anchorMax(const Vector2& v) {
    SyncFromTransform();
    anchorMax_ = Keep(v, anchorMax_);
    WriteLocalPosition();
}

void RectTransform::pivot(const Vector2& v) {
    SyncFromTransform();
    pivot_ = Keep(v, pivot_);
    WriteLocalPosition();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::anchoredPosition(const Vector2& v) {
    SyncFromTransform();
    // Set after the sync, so a first call still adopts the Transform's place; that is then the
    // fallback when v is not finite.
    anchoredSet_ = true;
    anchoredPosition_ = Keep(v, anchoredPosition_);
    WriteLocalPosition();
}

void RectTransform::sizeDelta(const Vector2& v) {
    SyncFromTransform();
    sizeDelta_ = Keep(v, sizeDelta_);
    WriteLocalPosition();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

// Moves the lower-left edge and leaves offsetMax where it is. With size delta 100, pivot 0.5 and
// position 10 the offsets are -40 and 60; setting the minimum to -20 gives size 80 and position
// 20, so the maximum is still 60.
void RectTransform::offsetMin(const Vector2& v) {
    if (!Finite(v)) return;
    Vector2 offset = v - offsetMin();
    SyncFromTransform();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1, 1) - pivot_);
    WriteLocalPosition();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

// Mirror of the offsetMin setter: growth is weighted by the pivot, so the lower-left edge stays
// put.
void RectTransform::offsetMax(const Vector2& v) {
    if (!Finite(v)) return;
    Vector2 offset = v - offsetMax();
    SyncFromTransform();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    WriteLocalPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    if (axis < 0 || axis > 1 || !std::isfinite(value)) return;
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->size()[axis] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Takes off what the anchors already contribute: for a value of 150 in a parent of 400 with
    // anchors 0.25 and 0.75, the delta is 150 - 200 = -50.
    delta[axis] = value - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    sizeDelta(delta);
}

// Only stretched anchors add parent size. A delta of -300 against a stretch of 200 yields 0, not
// -100.
Vector2 RectTransform::SizeIn(const RectTransform* parent, const Vector2& parentSize) const {
    Vector2 s = sizeDelta_;
    if (parent) s += (anchorMax_ - anchorMin_) * parentSize;
    if (!Finite(s)) return {0, 0};
    return {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
}

Vector2 RectTransform::size() const {
    RectTransform* parent = parentRect();
    return SizeIn(parent, parent ? parent->size() : Vector2(0, 0));
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    return ReferenceIn(parent, parent ? parent->size() : Vector2(0, 0));
}

// The point, in the parent's local space, where an anchored position of zero puts this pivot. For
// a parent 400 wide with pivot 0.5, both anchors at 0 give -200; anchors 0 and 1 with own pivot
// 0.5 give 0.
Vector2 RectTransform::ReferenceIn(const RectTransform* parent, const Vector2& parentSize) const {
    if (!parent) return {0, 0};
    Vector2 parentMin = -parent->pivot_ * parentSize;
    Vector2 ref = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    return Finite(ref) ? ref : Vector2(0, 0);
}

void RectTransform::SyncFromTransform() const {
    if (!placed_) {
        // A position given before the first placement wins, so the Transform is not read in that
        // case.
        if (!anchoredSet_) AdoptTransform();
        return;
    }
    if (gameObject().parentObject() != placedUnder_) {
        // Reparented: the Transform's new local place holds; it is measured from the new parent's anchors.
        AdoptTransform();
        return;
    }
    const Vector3& local = transform().localPosition();
    Vector2 xy(local.x, local.y);
    if (xy == written_ || !Finite(xy)) return;
    // Measured from the stored reference, not a fresh one, so a parent resize since the last write
    // is not mistaken for movement. With reference 50 and 80 written, a foreign 120 turns the
    // anchored position from 30 into 70.
    anchoredPosition_ = xy - reference_;
    written_ = xy;
}

void RectTransform::WriteLocalPosition() {
    WriteLocalPositionAt(AnchorReference());
}

void RectTransform::WriteLocalPositionAt(const Vector2& ref) {
    Vector3 local = transform().localPosition();
    if (!std::isfinite(local.z)) local.z = 0;
    Vector2 xy = ref + anchoredPosition_;
    // If the sum overflows, the element falls back to its anchor reference.
    if (!Finite(xy)) {
        anchoredPosition_ = {0, 0};
        xy = ref;
    }
    if (local.x != xy.x || local.y != xy.y || !placed_) {
        local.x = xy.x;
        local.y = xy.y;
        transform().localPosition(local);
    }
    // Records this placement so that the next sync recognises the position as the rect's own.
    written_ = xy;
    reference_ = ref;
    placed_ = true;
    placedUnder_ = gameObject().parentObject();
}

// Derives the anchored position from the Transform without moving it. It is const over mutable
// fields so that getters can trigger it; a non-finite place counts as the anchor reference, giving
// an anchored position of zero.
void RectTransform::AdoptTransform() const {
    const Vector3& local = transform().localPosition();
    reference_ = AnchorReference();
    written_ = {local.x, local.y};
    if (!std::isfinite(written_.x) || !std::isfinite(written_.y)) written_ = reference_;
    anchoredPosition_ = written_ - reference_;
    placed_ = true;
    placedUnder_ = gameObject().parentObject();
}

// The sync uses the old reference and the write a new one. If a parent resize moves the reference
// from 100 to 200, an anchored -10 takes the Transform from 90 to 190.
void RectTransform::UpdateLayout() {
    SyncFromTransform();
    WriteLocalPosition();
}

Vector2 RectTransform::LayoutIn(const RectTransform* parent, const Vector2& parentSize) {
    SyncFromTransform();
    WriteLocalPositionAt(ReferenceIn(parent, parentSize));
    // Returned so the caller can pass it on as the parent size for children, sparing them the
    // recursion in size().
    return SizeIn(parent, parentSize);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::GetScreenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    const Canvas* c = canvas();
    Vector2 lo(0, 0), hi(0, 0);
    for (int i = 0; i < 4; ++i) {
        Vector2 s = c ? c->WorldToScreenPoint(corners[i]) : Vector2(corners[i].x, corners[i].y);
        if (!Finite(s)) s = {0, 0};
        // The first corner seeds both bounds; otherwise the initial (0, 0) would always be
        // included.
        lo = i == 0 ? s : glm::min(lo, s);
        hi = i == 0 ? s : glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::LocalPointToScreenPoint(const Vector2& local) const {
    Vector3 world = transform().TransformPoint({local.x, local.y, 0});
    const Canvas* c = canvas();
    Vector2 s = c ? c->WorldToScreenPoint(world) : Vector2(world.x, world.y);
    return Finite(s) ? s : Vector2(0, 0);
}

// Intersects the screen point's ray with the rect's plane and converts the hit to local space. On
// failure `local` is left untouched. Without a canvas the ray runs along +z from the pixel, and
// hits behind its origin count too.
bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const {
    if (!Finite(screen)) return false;
    Vector3 origin, direction;
    const Canvas* c = canvas();
    bool onlyForward = c ? c->ScreenPointToRay(screen, origin, direction) : false;
    if (!c) {
        origin = {screen.x, screen.y, 0};
        direction = {0, 0, 1};
    }
    const Transform& t = transform();
    Vector3 normal = t.TransformDirection({0, 0, 1});
    float facing = glm::dot(direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    float distance = glm::dot(t.position() - origin, normal) / facing;
    if (!std::isfinite(distance) || (onlyForward && distance < 0)) return false;
    Vector3 p = t.InverseTransformPoint(origin + direction * distance);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parentObject();
    return parent ? ui_detail::FindRect(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Keeps climbing after a match, so the outermost enabled canvas wins, starting with this
    // object's own.
    for (GameObject* g = &gameObject(); g; g = g->parentObject())
        if (Canvas* c = ui_detail::FindCanvas(*g); c && c->enabled()) found = c;
    return found;
}

void RectTransform::Serialize(Archive& ar) {
    Component::Serialize(ar);
    // Picks up a Transform moved since the last sync, so the saved anchored position matches it.
    if (ar.isWriting()) SyncFromTransform();
    ar.Field("anchorMin", anchorMin_);
    ar.Field("anchorMax", anchorMax_);
    ar.Field("pivot", pivot_);
    ar.Field("anchoredPosition", anchoredPosition_);
    if (ar.isReading()) anchoredSet_ = true;
    ar.Field("sizeDelta", sizeDelta_);
}

void RectTransform::OnAfterLoad() {
    anchorMin_ = Keep(anchorMin_, {0.5f, 0.5f});
    anchorMax_ = Keep(anchorMax_, {0.5f, 0.5f});
    pivot_ = Keep(pivot_, {0.5f, 0.5f});
    anchoredPosition_ = Keep(anchoredPosition_, {0, 0});
    sizeDelta_ = Keep(sizeDelta_, {0, 0});
    // Makes the next write place the Transform from the loaded values instead of treating its
    // current position as a foreign write.
    placed_ = false;
}

}  // namespace platform
