// OrvantaService: the in-house analytics vendor service over the client's default instance. It also
// reports the attribution and Firebase ids once each, and again only when one changes (by a hash kept in
// the settings store). Health reports reach it on the watchdog's thread; everything it touches is
// thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/core/IOrvanta.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class OrvantaSettings;
class LoggingSettings;

namespace OrvantaSDK
{
class Orvanta;
}

class OrvantaService final : public AbstractAnalyticsService, public IOrvanta, public IResolvable
{
public:
    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override;
    int Priority() const override { return 10; }

    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize(bool isTrackingEnabled) override;

    void ForceSendEvents() override;
    void SetAbProperties(std::string_view evt, const std::map<std::string, std::string>& properties) override;
    void RemoveAbProperties() override;
    void SetAppsFlyerId(std::string_view userId) override;
    void SetFirebaseId(std::string_view userId) override;
    void SetMinTimeBetweenSessionsMillis(std::int64_t millis);

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    OrvantaSDK::Orvanta& Client() const;
    // Sends the first-report or change-report event unless the stored hash matches, then stores the hash.
    void ReportId(std::string_view id, std::string_view key, std::string_view firstEvent,
                  std::string_view changedEvent, std::string_view parameter);

    std::shared_ptr<OrvantaSettings> settings_;
    std::shared_ptr<LoggingSettings> loggingSettings_;
};

}  // namespace tarvel
