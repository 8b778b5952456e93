#pragma once
// Canvas: the root of a UI tree. The root canvas (the outermost enabled one) decides how its tree
// reaches the screen and drives its own RectTransform; a canvas nested in another is part of the
// outer tree.
//
// Render modes:
// - ScreenSpaceOverlay: the canvas rect covers the screen; world positions inside it are screen
//   pixels (the root sits at the screen centre, scaled by the scale factor).
// - ScreenSpaceCamera: the canvas is a plane `planeDistance` in front of `worldCamera`, filling its
//   view; without an enabled camera it behaves as an overlay.
// - WorldSpace: the canvas rect is laid out where it stands; points reach the screen through
//   `worldCamera`, or the main camera when none is set.
//
// Scaling (what a separate canvas scaler does elsewhere): ConstantPixelSize uses `scaleFactor`;
// ScaleWithScreenSize blends the width and height ratios to `referenceResolution` in log space by
// `matchWidthOrHeight` (0 = match width, 1 = match height). A non-positive or non-finite reference
// resolution or scale factor counts as 1; the screen is taken as at least 1 x 1 pixels.
//
// A root canvas is expected to be a root object (or under unscaled, unrotated parents): its world
// pose is set directly. Its object gets a RectTransform when it has none.
//
// Layout runs several times a frame (the UI system's input and render steps, a drawing backend), so it
// remembers the rect of each element it walked: a pass over an unchanged tree is a walk of comparisons
// that writes nothing, and any change (fields, Transforms, the hierarchy, activation) is seen by it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;
class GameObject;
class RectTransform;

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
std::span<const EnumEntry> EnumEntries(RenderMode*);
enum class CanvasScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
std::span<const EnumEntry> EnumEntries(CanvasScaleMode*);

class Canvas : public Behaviour {
public:
    Canvas() = default;
    ~Canvas() override;

    // Enabled canvases on active objects, in the order they were enabled.
    static std::span<Canvas* const> allCanvases();

    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode m) { renderMode_ = m; }
    Camera* worldCamera() const;
    void worldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void planeDistance(float d) { planeDistance_ = d; }
    std::int32_t sortingOrder() const { return sortingOrder_; }
    void sortingOrder(std::int32_t v) { sortingOrder_ = v; }
    CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
    void uiScaleMode(CanvasScaleMode m) { uiScaleMode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float v) { scaleFactor_ = v; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void referenceResolution(const Vector2& v) { referenceResolution_ = v; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float v) { matchWidthOrHeight_ = v; }

    // The scale factor the last layout applied (canvas units to screen pixels), always finite and > 0.
    float effectiveScaleFactor() const { return effectiveScale_; }
    // The scale factor for a screen of that size, from the scaling fields.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The render mode in effect: a camera canvas without an enabled camera works as an overlay.
    RenderMode effectiveRenderMode() const;
    // The camera through which screen points map onto the canvas (null for overlays).
    Camera* eventCamera() const;
    // Enable order; ties of the sorting order are broken by it (later enabled is drawn on top).
    std::uint64_t enableSequence() const { return enableSequence_; }

    // World point of this canvas's tree to screen pixels (non-finite results read as (0, 0)).
    Vector2 WorldToScreenPoint(const Vector3& world) const;
    // The same on a root canvas whose eventCamera() is given: for drawing code that maps many points of
    // one tree and looks the camera up once.
    static Vector2 RootWorldToScreenPoint(const Vector3& world, const Camera* eventCamera);
    // A screen point as a line into the canvas; true when it is a camera ray (only points in front
    // of the camera count), false for the overlay's straight line along +Z.
    bool ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    // Drives the root rect from the screen or camera, then lays out every active rect below it,
    // parents before children. Does nothing on a nested canvas.
    void Layout();

    void Serialize(Archive& archive) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DriveRoot(RectTransform& rect);
    void LayoutTree(GameObject& object, const RectTransform* rect, const Vector2& size, std::size_t& slot);
    RectTransform* RectAt(GameObject& child, std::size_t slot);
    void Unregister();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    std::int32_t sortingOrder_ = 0;
    CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800, 600};
    float matchWidthOrHeight_ = 0.0f;

    // The rect of each object the last layout walked, in walk order: a slot is used while it names the
    // same object and no RectTransform was destroyed since (so the pointer is live); objects without a
    // rect are looked up every time, since one may be attached to them later.
    struct RectSlot {
        const GameObject* object;
        RectTransform* rect;
    };
    std::vector<RectSlot> rectSlots_;
    std::uint64_t rectSlotsDestroyed_ = 0;

    float effectiveScale_ = 1.0f;
    std::uint64_t enableSequence_ = 0;
    bool registered_ = false;
};

}  // namespace platform
