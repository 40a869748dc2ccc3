// ApplicationHealthAnalyticsEventHandler: turns the watchdog's reports into health reports. Live reports
// are handled on the watchdog's thread.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/device/IAnrChecker.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class IApplicationHealthAnalyticsService;

class ApplicationHealthAnalyticsEventHandler final : public IResolvable
{
public:
    ~ApplicationHealthAnalyticsEventHandler() override;

    // The watchdog and the health service from Tarvel::ServiceLocator (the argument is not used).
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    // Sends the previous session's freeze, whatever the verbosity.
    void CheckPreviousSession();

    static JsonObject ToProperties(const IAnrCheckerData& data);

private:
    std::shared_ptr<IAnrChecker> anrChecker_;
    std::shared_ptr<IApplicationHealthAnalyticsService> health_;
    engine::ListenerId possible_ = 0;
    engine::ListenerId falseAlarm_ = 0;
};

}  // namespace tarvel
