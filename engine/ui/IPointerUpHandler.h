// IPointerUpHandler: implemented by a component that wants to know when the press it took ended (wherever the
// pointer is).
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine
{

// The event goes to the nearest object, from the one under the pointer up through its parents, with an
// enabled component implementing this interface; every such component of that object receives it.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
