// IBeginDragHandler: implemented by a component that wants to know when a pointer that pressed on it moved
// past the drag threshold.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine
{

// The event goes to the nearest object, from the one under the pointer up through its parents, with an
// enabled component implementing this interface; every such component of that object receives it.
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
