// IRemoteConfigUpdateListener: the source of real-time config updates pushed by the backend.
#pragma once

#include "engine/core/Event.h"

namespace tarvel
{

class IRemoteConfigUpdateListener
{
public:
    virtual ~IRemoteConfigUpdateListener() = default;

    virtual engine::Event<>& Updated() = 0;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
};

}  // namespace tarvel
