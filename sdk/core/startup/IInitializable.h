// IInitializable: a vendor service with a start-up of its own, which it reports when done.
#pragma once

#include "engine/core/Event.h"
#include "sdk/core/startup/InitializationStatus.h"

namespace tarvel
{

class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual engine::Event<IInitializable*>& OnServiceInitializationStart() = 0;
    virtual engine::Event<IInitializable*, InitializationStatus>& OnServiceInitialized() = 0;
    virtual int Priority() const = 0;  // higher starts first
    virtual void Initialize(bool isTrackingEnabled) = 0;
};

}  // namespace tarvel
