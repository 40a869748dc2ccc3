// IPointerClickHandler: implemented by a component that wants to know when a press and release both on it,
// without a drag in between.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine
{

// The event goes to the nearest object, from the one under the pointer up through its parents, with an
// enabled component implementing this interface; every such component of that object receives it.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
