// IEndDragHandler: implemented by a component that wants to know when the dragging pointer was released.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine
{

// The event goes to the nearest object, from the one under the pointer up through its parents, with an
// enabled component implementing this interface; every such component of that object receives it.
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
