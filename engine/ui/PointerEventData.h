// PointerEventData: what a UI handler learns about a pointer event (position, pixel delta, press data).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine
{

struct PointerEventData
{
    int pointerId = 0;      // the finger id (the mouse is 0)
    Vector2 position;       // pixels, origin bottom-left
    Vector2 delta;          // pixels moved since the last event of this pointer
    Vector2 pressPosition;  // where the press began
    bool dragging = false;  // a drag began (moved past the drag threshold)
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<GameObject> pointerEnter;     // the raycast hit under the pointer now (may be empty)
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the raycast hit at the press
    Ref<GameObject> pointerDrag;      // the object that receives the drag events
    bool used = false;                // a handler may mark the event as consumed
};

}  // namespace engine
