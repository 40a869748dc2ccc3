// GameAnalyticsService: starts the GameAnalytics SDK from its scene object and passes it progression, ad
// and business events; plain events are refused.
#pragma once

#include <memory>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/utils/JsonObject.h"
#include "vendors/gameanalytics/IGameAnalyticsSdk.h"

namespace tarvel
{

class GameAnalyticsService final : public AbstractAnalyticsService, public IResolvable
{
public:
    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override { return "GameAnalytics"; }
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    // Failed, with an error, when the SDK's scene object is missing from the resources.
    void Initialize(bool isTrackingEnabled) override;
    // Refused with an error log, whatever the name.
    void SendEvent(std::string_view name, const JsonObject* properties, bool force) override;

    void SendGameEvent(vendors::GameAnalyticsProgressionStatus status, std::string_view progression01,
                       const JsonObject& properties);
    void SendAdEvent(vendors::GameAnalyticsAdAction action, vendors::GameAnalyticsAdType type,
                     std::string_view sdkName, std::string_view placement, const JsonObject& properties);
    vendors::IGameAnalyticsSdk& Sdk() const { return *sdk_; }

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    IServiceLocator* serviceLocator_ = nullptr;
    std::shared_ptr<LoggingSettings> loggingSettings_;
    std::shared_ptr<vendors::IGameAnalyticsSdk> sdk_;
};

}  // namespace tarvel
