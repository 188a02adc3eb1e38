#pragma once
// Components that want pointer events implement these. The event system sends each event to the
// nearest object, from the element under the finger upward, that has a component implementing the
// event's interface, and there to every enabled component that does.
//
//   down    the finger went down on the element;
//   up      the finger that went down on it was released, wherever that happened;
//   click   it was released over the same element it went down on, without dragging away;
//   drag    begin, move and end of a finger moving while held, to the nearest drag handler.

#include "engine/ui/pointer_event_data.h"

namespace zorvik {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Mouse wheel over the element.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// The event system's selection moved onto or away from this object (an input field takes the
// keyboard while selected).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace zorvik
