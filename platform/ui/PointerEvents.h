#pragma once
// Pointer events the event system sends, and the handler interfaces components implement to get
// them (buttons, sliders, scroll views, and game components such as button sounds or tabs).
//
// A handler is any enabled behaviour on the hit object or its nearest ancestor that implements the
// interface: the event system walks up from the topmost graphic under the pointer to the first object
// with a handler of each kind.
#include "platform/core/Math.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};                       // screen pixels, bottom-left origin
    Vector2 delta{0, 0};                          // movement since the previous frame
    Vector2 pressPosition{0, 0};                  // where the press started
    GameObject* pointerCurrentRaycast = nullptr;  // topmost graphic's object under the pointer now
    GameObject* pointerPress = nullptr;           // the press handler's object
    GameObject* pointerDrag = nullptr;            // the drag handler's object
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace platform
