#pragma once
// UiSystem: the UI's place in the player loop - the layout pass and the pointer event system.
//
//   UiSystem::Install(engine);   // installs the InputSystem first, so the UI reads this frame's pointer
//
// At the input step: every root canvas lays out its tree (parents before children), then the pointer
// of Input::pointer() is turned into events for the topmost element under it. At the render step the
// layout runs again, so what a backend draws includes what Update and LateUpdate moved. Both passes
// allocate nothing once warm; canvases are sorted into a reused buffer. A drawing backend that draws
// the canvases inside the render step either runs after this system's OnRender (install the UI
// first) or calls Layout() itself before drawing.
//
// Topmost: overlay canvases above the others, then higher sortingOrder, then the canvas enabled later;
// inside a canvas, later siblings above earlier ones and children above their parent. Only graphics
// with raycastTarget on active objects, enabled, and not under a canvas group with blocksRaycasts off
// can be hit; a hit graphic blocks everything below it. The hit object, or its nearest ancestor with a
// handler of the event's kind, receives the event - unless that object is not interactable (its
// Selectable, or a canvas group above it), in which case nobody receives it.
//
// Press, click and drag:
// - pointer went down: OnPointerDown to the press target; the drag target is remembered;
// - pointer held and moved from the press: OnBeginDrag once, then OnDrag on every frame it moves. A
//   drag that belongs to another object than the press (a scroll view under a button) starts only
//   after dragThreshold pixels and cancels the press: the button gets OnPointerUp and no click;
// - pointer went up: OnPointerUp to the press target, OnPointerClick when the click handler under the
//   pointer now is the pressed one (one press gives at most one click), OnEndDrag to a drag in progress.
// A press and release inside one frame is a click. Callbacks are contained per component.
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Canvas;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Install(Engine& engine);
    static UiSystem* Current();

    void OnInput() override;
    void OnRender() override;

    // Lays out every enabled root canvas.
    void Layout();
    // Runs the event system on a pointer state (OnInput does this with Input::pointer()).
    void ProcessPointer(const Vector2& position, bool down, bool held, bool up);

    // The object of the topmost graphic under a screen point, or null.
    GameObject* Raycast(const Vector2& screenPoint);
    // The object that a click at this point would reach (null when none, or when it is not interactable).
    GameObject* FindClickTarget(const Vector2& screenPoint);
    // For the autopilot: a screen point at which a click reaches `element` (the centre of its screen
    // rect), if the element is visible, interactable and not covered there.
    bool FindClickPoint(const GameObject& element, Vector2& screenPoint);

    // Root canvases from the bottom to the top, as drawn (valid until the end of the frame).
    std::span<Canvas* const> drawOrder() const { return drawOrder_; }

    float dragThreshold() const { return dragThreshold_; }
    void dragThreshold(float pixels) { dragThreshold_ = pixels >= 0 ? pixels : 0; }
    const PointerEventData& pointerData() const { return data_; }

private:
    void SortCanvases();
    void EndPress(bool sendUp);

    Engine& engine_;
    std::vector<Canvas*> sorted_;     // top first, for hit tests
    std::vector<Canvas*> drawOrder_;  // bottom first
    float dragThreshold_ = 10.0f;
    PointerEventData data_;
    Vector2 lastPosition_{0, 0};
    bool hasLastPosition_ = false;
    bool pressActive_ = false;
    bool eligibleForClick_ = false;
    bool dragging_ = false;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
};

}  // namespace platform
