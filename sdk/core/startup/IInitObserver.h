// IInitObserver: the start-up timing observer; modules and vendor services report their times to it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "sdk/core/startup/IInitializable.h"
#include "sdk/core/startup/ITarvelInitInfo.h"
#include "sdk/core/startup/ModuleType.h"

namespace tarvel
{

class IInitObserver
{
public:
    virtual ~IInitObserver() = default;
    virtual engine::Event<std::shared_ptr<const ITarvelInitInfo>>& OnInitDataReady() = 0;
    virtual float CurrentTime() const = 0;  // s since start-up began
    virtual void InitStarted() = 0;
    virtual void InitCompleted() = 0;
    virtual void SetModuleUnitInitTime(ModuleType module, std::string_view name, float startTime,
                                       bool isUserDependent) = 0;
    virtual void SetModuleInitTime(ModuleType module, float startTime) = 0;
    // Times the service from its start event to its report, once per service; the service must outlive
    // its report.
    virtual void SubscribeToInitializer(IInitializable& service, ModuleType module,
                                        std::string_view serviceName) = 0;
};

}  // namespace tarvel
