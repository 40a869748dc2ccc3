// IInitializationResultNotifier: tells once how the start-up of a group of services ended.
#pragma once

#include "engine/core/Event.h"
#include "sdk/core/startup/InitializationStatus.h"

namespace tarvel
{

class IInitializationResultNotifier
{
public:
    virtual ~IInitializationResultNotifier() = default;
    virtual engine::Event<InitializationStatus>& OnInitialized() = 0;
};

}  // namespace tarvel
