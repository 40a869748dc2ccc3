// EventLogAnalytics: the desktop game's analytics service: one JSON line per report ({"name", "params",
// "time"}) appended to events.jsonl in the data folder, so a person or a test can read what was reported.
#pragma once

#include <filesystem>
#include <mutex>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/core/container/IResolvable.h"
#include "vendors/LineAppender.h"

namespace gameapp
{

// The settings record of the service: where the lines go.
struct EventLogSettings
{
    std::filesystem::path file;
};

class EventLogAnalytics final : public tarvel::AbstractAnalyticsService, public tarvel::IResolvable
{
public:
    std::shared_ptr<const tarvel::IEventFilter> EventFilter() const override { return nullptr; }
    std::string ServiceName() const override { return "EventLog"; }
    void Initialize(bool isTrackingEnabled) override;
    void ResolveDependencies(tarvel::IServiceLocator& serviceLocator) override;

protected:
    void SendEventToService(std::string_view name, const tarvel::JsonObject* properties, bool force) override;

private:
    std::mutex mutex_;  // health reports come from the watchdog's thread
    vendors::LineAppender file_;
};

}  // namespace gameapp
