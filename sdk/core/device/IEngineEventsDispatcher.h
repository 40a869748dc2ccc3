// IEngineEventsDispatcher: focus, pause and destruction of the SDK root object, re-raised as events.
#pragma once

#include "engine/core/Event.h"

namespace tarvel
{

class IEngineEventsDispatcher
{
public:
    virtual ~IEngineEventsDispatcher() = default;
    virtual engine::Event<bool>& OnFocus() = 0;  // Add / Remove handlers
    virtual engine::Event<bool>& OnPause() = 0;
    virtual engine::Event<>& OnDispatcherDestroy() = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsFocused() const = 0;
};

}  // namespace tarvel
