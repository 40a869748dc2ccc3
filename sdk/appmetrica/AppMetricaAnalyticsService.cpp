/*
 * Connects the analytics core to the AppMetrica SDK. ResolveDependencies must run first, because
 * it sets the SDK pointer that Initialize and SendEventToService use unchecked. Initialize then
 * activates the SDK, shares it with AppMetricaUtility for flushing and reports success; after
 * that, events go out as a name with optional JSON.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/appmetrica/AppMetricaConstants.h"
#include "sdk/appmetrica/AppMetricaUtility.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "vendors/appmetrica/AppMetricaSdkStandIn.h"

namespace tarvel
{

AppMetricaAnalyticsService::~AppMetricaAnalyticsService()
{
    // Withdraws the SDK from the shared utility, which would otherwise outlast this service's use
    // of it.
    AppMetricaUtility::SetSdk(nullptr);
}

std::shared_ptr<const IEventFilter> AppMetricaAnalyticsService::EventFilter() const
{
    return AnalyticsFilter::AppMetricaAnalyticsFilter();
}

std::string AppMetricaAnalyticsService::ServiceName() const
{
    return AppMetricaConstants::ServiceName;
}

void AppMetricaAnalyticsService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    appMetricaSettings_ = serviceLocator.Resolve<AppMetricaSettings>();
    loggingSettings_ = serviceLocator.Resolve<LoggingSettings>();
    sdk_ = serviceLocator.Resolve<vendors::IAppMetricaSdk>();
    // Guarantees a non-null SDK even when the container has none bound.
    if (!sdk_)
        sdk_ = std::make_shared<vendors::AppMetricaSdkStandIn>();
}

void AppMetricaAnalyticsService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize AppMetrica");
    vendors::AppMetricaConfig config;
    if (appMetricaSettings_)
        config.apiKey = appMetricaSettings_->AppMetricaApiKey();
    // Without logging settings the SDK's own logs stay off.
    config.logs = loggingSettings_ && loggingSettings_->IsExternalSdkInfoLogEnabled();
    sdk_->Activate(config);
    // Follows activation, so the utility is not handed an SDK that has yet to be activated here.
    AppMetricaUtility::SetSdk(sdk_);
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

void AppMetricaAnalyticsService::SendEventToService(std::string_view name, const JsonObject* properties,
                                                    bool force)
{
    const std::string eventName(name);
    // Null and empty properties are treated alike: the event is sent by name alone.
    if (properties && !properties->Empty())
    {
        const std::string json = JsonUtility::Serialize(*properties);
        sdk_->ReportEvent(eventName, json);
        Tarvel::Logger().LogEvent(ServiceName(), eventName, json);
    }
    else
    {
        sdk_->ReportEvent(eventName);
        Tarvel::Logger().LogEvent(ServiceName(), eventName, std::string_view());
    }
    // Comes after the report so that the flush can include this event.
    if (force)
        AppMetricaUtility::ForceSendEvents();
}

}  // namespace tarvel
