// IAppStateListener: the platform's foreground/background reports; raised on the reporting (native) thread.
#pragma once

#include "engine/core/Event.h"

namespace tarvel
{

class IAppStateListener
{
public:
    virtual ~IAppStateListener() = default;
    virtual engine::ConcurrentEvent<>& OnForeground() = 0;
    virtual engine::ConcurrentEvent<>& OnBackground() = 0;
};

}  // namespace tarvel
