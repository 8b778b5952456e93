#pragma once
// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle the way
// retained UI systems do.
//
// It is a component next to the object's Transform, not a replacement for it: the hierarchy, the
// rotation and the scale stay the Transform's, and the rect drives the Transform's local position.
//   parent rect (in the parent's local space) = (-parentPivot * parentSize, parentSize)
//   anchor box  = parentRect.min + [anchorMin, anchorMax] * parentSize
//   size        = anchor box size + sizeDelta
//   localPosition.xy = anchor box min + anchor box size * pivot + anchoredPosition  (z is left alone)
//   own rect    = (-pivot * size, size) around the Transform's origin
// Writing the Transform's position directly (an indicator moving its pointer in screen pixels) is
// allowed: the rect adopts it as its new anchored position at the next read or layout pass. A rect
// added in code keeps its Transform's place until an anchored position is given; a loaded one takes
// its authored anchored position (which wins over the Transform's stored local position). After a
// reparent the Transform's local place is kept and re-measured against the new parent's anchors.
//
// A rect whose parent object has no RectTransform (or that has no parent) lays out against an empty
// parent rect at its parent's origin: its anchored position is its local position and its size is its
// size delta. A root canvas drives its own rect (see Canvas). Every setter replaces non-finite input
// with the previous value, and sizes never go negative, so no NaN reaches layout, hit tests or drawing.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace platform {

class Canvas;
class GameObject;

class RectTransform final : public Component {
public:
    RectTransform() = default;
    ~RectTransform() override;

    // How many rects were destroyed so far (in this process): a cache of rect pointers is valid while
    // this has not moved.
    static std::uint64_t destroyedCount();

    const Vector2& anchorMin() const { return anchorMin_; }
    void anchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void anchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    void pivot(const Vector2& v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& v);
    // Edges relative to the anchors (lower-left / upper-right), as layout tools show them.
    Vector2 offsetMin() const;
    void offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void offsetMax(const Vector2& v);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in its own local space and its size.
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The screen-pixel bounds of the corners as its canvas shows them (overlay: world = screen pixels;
    // camera or world space: through the canvas camera). A rect outside any canvas reads as overlay.
    Rect GetScreenRect() const;
    // A local point of this rect on the screen, and back. ScreenPointToLocalPoint is false when the
    // screen point's ray misses the rect's plane (camera behind it or parallel).
    Vector2 LocalPointToScreenPoint(const Vector2& local) const;
    bool ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // The nearest rect up the hierarchy (the direct parent's, or null) and the root canvas.
    RectTransform* parentRect() const;
    Canvas* canvas() const;

    // Lays this rect out against its parent now: the Transform follows the anchors when the parent's
    // rect changed. The layout pass calls it top-down every frame.
    void UpdateLayout();

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    friend class Canvas;
    Vector2 AnchorReference() const;
    // The same against a known parent rect and size (the layout pass walks them down the tree).
    Vector2 ReferenceIn(const RectTransform* parent, const Vector2& parentSize) const;
    Vector2 SizeIn(const RectTransform* parent, const Vector2& parentSize) const;
    // UpdateLayout for the layout pass, which knows the parent's rect and size; returns this size.
    Vector2 LayoutIn(const RectTransform* parent, const Vector2& parentSize);
    void WriteLocalPositionAt(const Vector2& reference);
    // Adopts a Transform position written by someone else as the anchored position.
    void SyncFromTransform() const;
    void WriteLocalPosition();
    // Takes the Transform's current local position as placed (the canvas set the pose itself).
    void AdoptTransform() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    // The local position this rect wrote last, and the anchor reference it was written against.
    mutable Vector2 written_{0, 0};
    mutable Vector2 reference_{0, 0};
    mutable bool placed_ = false;
    mutable const GameObject* placedUnder_ = nullptr;  // the parent the reference was measured in
    // Whether the anchored position was given (set in code or loaded); if not, the first layout keeps
    // the Transform where it is and derives the anchored position from it.
    bool anchoredSet_ = false;
};

}  // namespace platform
