// IDragHandler: implemented by a component that wants to know when each frame the dragging pointer moved
// (delta in pixels).
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine
{

// The event goes to the nearest object, from the one under the pointer up through its parents, with an
// enabled component implementing this interface; every such component of that object receives it.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
