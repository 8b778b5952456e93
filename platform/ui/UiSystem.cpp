/*
 * Lays out the canvases and turns the pointer's state into calls on UI components. Raycast finds
 * the topmost graphic under the point, HandlerOwner climbs from it to the object that handles an
 * event, and Send calls the handlers there. A press lasts over several ProcessPointer calls, held
 * in press_, drag_ and a few flags, while data_ is the event that handlers receive. EndPress
 * clears that state, so a press has to end there before the next one starts.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

// A component that is not a Behaviour has no enabled state to check, so it counts as receiving.
bool Receives(const Component& c) {
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

// The hit object or its nearest ancestor with an enabled H handler.
template <class H>
GameObject* HandlerOwner(GameObject* start) {
    // A null start, from a raycast that hit nothing, skips the loop and gives null.
    for (GameObject* g = start; g; g = g->parentObject()) {
        for (std::size_t i = 0; i < g->componentCount(); ++i) {
            Component& c = g->componentAt(i);
            if (dynamic_cast<H*>(&c) && Receives(c) && !c.destroyRequested()) return g;
        }
    }
    return nullptr;
}

bool Interactable(const GameObject& owner) {
    if (!owner.activeInHierarchy()) return false;
    if (auto* s = owner.GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
    // Checked apart from Selectable, so a canvas group also blocks elements that have only a plain
    // handler.
    return CanvasGroup::Resolve(owner).interactable;
}

// Presses, clicks and drags reach only interactable elements; the ends of a press or drag (up, end
// drag) reach the element that got its start in any case, so it can let go.
template <class H, class F>
void Send(Engine& engine, GameObject* owner, const char* name, F&& call) {
    constexpr bool ending = std::is_same_v<H, IPointerUpHandler> || std::is_same_v<H, IEndDragHandler>;
    // A button made non-interactable while held still gets its up event, but an element in an
    // inactive hierarchy gets neither kind.
    if (!owner || (ending ? !owner->activeInHierarchy() : !Interactable(*owner))) return;
    // The count is read again on each turn because a handler may change the component list.
    for (std::size_t i = 0; i < owner->componentCount(); ++i) {
        Component& c = owner->componentAt(i);
        auto* h = dynamic_cast<H*>(&c);
        if (!h || !Receives(c) || c.destroyRequested()) continue;
        engine.SafeCall(c, name, [&] { call(*h); });
    }
}

GameObject* RaycastTree(GameObject& object, const Vector2& point) {
    if (!object.activeInHierarchy()) return nullptr;
    // Later children draw on top, so they are tested first, and children come before the object's
    // own graphics. The first hit is therefore the topmost one.
    for (std::size_t i = object.childCount(); i-- > 0;)
        if (GameObject* hit = RaycastTree(object.childAt(i), point)) return hit;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&object.componentAt(i)); g && g->Raycast(point)) return &object;
    return nullptr;
}

// Orders topmost first: overlay canvases, then higher sorting order, then the canvas enabled
// later. std::sort needs a strict order, so a canvas compared with itself must give false.
bool Above(const Canvas* a, const Canvas* b) {
    bool ao = a->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    bool bo = b->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return ao;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
    return a->enableSequence() > b->enableSequence();
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem& UiSystem::Install(Engine& engine) {
    InputSystem::Install(engine);
    // Installing again returns the system already there, so an engine keeps one pointer state.
    if (auto* existing = engine.GetSystem<UiSystem>()) return *existing;
    return engine.AddSystem<UiSystem>(engine);
}

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SortCanvases() {
    sorted_.clear();
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    std::sort(sorted_.begin(), sorted_.end(), Above);
    // The same canvases in reverse: hit tests walk sorted_ from the top, drawing goes from the
    // bottom.
    drawOrder_.assign(sorted_.rbegin(), sorted_.rend());
}

void UiSystem::Layout() {
    SortCanvases();
    for (Canvas* c : drawOrder_) c->Layout();
}

void UiSystem::OnInput() {
    // Laid out before the pointer is handled, so hits are tested against this frame's rects.
    Layout();
    const PointerState& p = Input::pointer();
    ProcessPointer(p.position, p.down, p.pressed, p.up);
}

void UiSystem::OnRender() {
    Layout();
}

GameObject* UiSystem::Raycast(const Vector2& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    SortCanvases();  // canvases may have come or gone since the last layout
    for (Canvas* c : sorted_)
        if (c->isActiveAndEnabled())
            if (GameObject* hit = RaycastTree(c->gameObject(), point)) return hit;
    return nullptr;
}

GameObject* UiSystem::FindClickTarget(const Vector2& point) {
    GameObject* owner = HandlerOwner<IPointerClickHandler>(Raycast(point));
    // If the nearest click handler is not interactable the result is null; the search does not go
    // on to one further up.
    return owner && Interactable(*owner) ? owner : nullptr;
}

// Tests only the centre of the element. It fails if something else takes the click there, such as
// a covering graphic or a child with its own click handler, and then screenPoint is left as it
// was.
bool UiSystem::FindClickPoint(const GameObject& element, Vector2& screenPoint) {
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect || !element.activeInHierarchy()) return false;
    Vector2 centre = rect->GetScreenRect().center();
    if (FindClickTarget(centre) != &element) return false;
    screenPoint = centre;
    return true;
}

// Pass sendUp as false when the press has already been given its up event, or it would get two.
// The end of a running drag is sent in both cases.
void UiSystem::EndPress(bool sendUp) {
    GameObject* press = press_.get();
    if (sendUp && press)
        Send<IPointerUpHandler>(engine_, press, "OnPointerUp",
                                [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (dragging_)
        if (GameObject* drag = drag_.get())
            Send<IEndDragHandler>(engine_, drag, "OnEndDrag",
                                  [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Reset after the calls above, so their handlers still see the press and drag objects in
    // data_.
    press_.reset();
    drag_.reset();
    pressActive_ = false;
    eligibleForClick_ = false;
    dragging_ = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
}

// The three blocks run in order within one call, so a tap whose down and up arrive together still
// gets down, up and click.
void UiSystem::ProcessPointer(const Vector2& rawPosition, bool down, bool held, bool up) {
    Vector2 position = rawPosition;
    // A non-finite position is replaced by the last one, which also makes the delta zero.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) position = lastPosition_;
    // The first call has nothing to compare with, so it reports no movement instead of a jump.
    data_.delta = hasLastPosition_ ? position - lastPosition_ : Vector2(0, 0);
    data_.position = position;
    lastPosition_ = position;
    hasLastPosition_ = true;

    if (down) {
        if (pressActive_) EndPress(true);  // a release was missed: finish the old press first
        GameObject* hit = Raycast(position);
        data_.pointerCurrentRaycast = hit;
        data_.pressPosition = position;
        data_.delta = {0, 0};
        GameObject* press = HandlerOwner<IPointerDownHandler>(hit);
        // An element that handles only clicks still becomes the press target, which the click test
        // at release needs.
        if (!press) press = HandlerOwner<IPointerClickHandler>(hit);
        // Searched separately from the press: a button inside a scroll view gives the button as
        // press and the view as drag.
        GameObject* drag = HandlerOwner<IDragHandler>(hit);
        press_ = press;
        drag_ = drag;
        data_.pointerPress = press;
        data_.pointerDrag = drag;
        pressActive_ = true;
        eligibleForClick_ = press != nullptr;
        dragging_ = false;
        Send<IPointerDownHandler>(engine_, press, "OnPointerDown",
                                  [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    }

    // Including up lets a quick move that is released in the same frame still count as a drag.
    if (pressActive_ && (held || up)) {
        GameObject* drag = drag_.get();
        if (drag && !dragging_) {
            // A widget dragging itself (slider, scroll bar) follows at once; a drag that would take the
            // pointer from another element (a scroll view under a button) waits for the threshold.
            Vector2 moved = position - data_.pressPosition;
            float distance = std::sqrt(glm::dot(moved, moved));
            float threshold = press_.get() == drag ? 0.0f : dragThreshold_;
            // The distance > 0 part matters when the threshold is 0: a press that has not moved
            // must not begin a drag.
            if (distance > 0 && distance >= threshold) {
                dragging_ = true;
                data_.dragging = true;
                // The drag takes over from another element, which gets its up event now and is
                // forgotten, so the release neither clicks it nor sends a second up.
                if (press_.get() != drag) {
                    if (GameObject* press = press_.get())
                        Send<IPointerUpHandler>(engine_, press, "OnPointerUp",
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                    press_.reset();
                    data_.pointerPress = nullptr;
                    eligibleForClick_ = false;
                }
                Send<IBeginDragHandler>(engine_, drag, "OnBeginDrag",
                                        [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
                // Sent right after the begin, so the movement that crossed the threshold takes
                // effect in this frame.
                Send<IDragHandler>(engine_, drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
            }
        } else if (drag && dragging_ && data_.delta != Vector2(0, 0)) {
            Send<IDragHandler>(engine_, drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
        }
    }

    if (up && pressActive_) {
        GameObject* hit = Raycast(position);
        data_.pointerCurrentRaycast = hit;
        GameObject* press = press_.get();
        // A click needs the release to land on the same owner as the press. It is decided before
        // the up event, whose handler might change what lies under the pointer. An element that
        // dragged itself stays eligible.
        bool click = eligibleForClick_ && press && HandlerOwner<IPointerClickHandler>(hit) == press;
        if (press)
            Send<IPointerUpHandler>(engine_, press, "OnPointerUp",
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        if (click)
            Send<IPointerClickHandler>(engine_, press, "OnPointerClick",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        // The up event was sent above, so only the end of a drag remains. It arrives after the
        // click.
        EndPress(false);
    }
}

}  // namespace platform
