// AppMetricaAnalyticsService: the AppMetrica vendor service: activates the SDK with the build's key and
// hands it each filtered event, as JSON when it has properties.
#pragma once

#include <memory>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/core/IAppMetricaAnalytics.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/settings/AppMetricaSettings.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "vendors/appmetrica/IAppMetricaSdk.h"

namespace tarvel
{

class AppMetricaAnalyticsService final : public AbstractAnalyticsService,
                                         public IAppMetricaAnalytics,
                                         public IResolvable
{
public:
    ~AppMetricaAnalyticsService() override;

    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override;
    // Settings from the container; the SDK bound there, or a recording stand-in.
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize(bool isTrackingEnabled) override;
    // The filtered send, for the routing core and the game alike.
    void SendEvent(std::string_view name, const JsonObject* properties, bool force) override
    {
        AbstractAnalyticsService::SendEvent(name, properties, force);
    }

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    std::shared_ptr<AppMetricaSettings> appMetricaSettings_;
    std::shared_ptr<LoggingSettings> loggingSettings_;
    std::shared_ptr<vendors::IAppMetricaSdk> sdk_;
};

}  // namespace tarvel
