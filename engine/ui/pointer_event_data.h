#pragma once
// What a UI element learns about a pointer event: which finger, where (screen pixels), and which
// objects the press and the drag went to.

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace zorvik {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};           // now, screen pixels
    Vec2 delta{0, 0};              // since the previous event of this finger
    Vec2 pressPosition{0, 0};      // where the finger went down
    Ref<GameObject> pointerEnter;  // topmost element under the finger now
    Ref<GameObject> pointerPress;  // got the press (and gets the release)
    Ref<GameObject> pointerDrag;   // gets the drag
    bool dragging = false;
    bool eligibleForClick = false;
    float scrollDelta = 0;  // mouse wheel steps, for scroll events
};

}  // namespace zorvik
