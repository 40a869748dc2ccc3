// ApplicationHealthAnalyticsService: forwards live freeze reports only at verbosity All, and the previous
// session's freeze always. Locked: the watchdog reports from its own thread.
#pragma once

#include <atomic>
#include <mutex>

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/health/IApplicationHealthAnalyticsService.h"

namespace tarvel
{

class ApplicationHealthAnalyticsService final : public IApplicationHealthAnalyticsService
{
public:
    void AddApplicationHealthAnalytics(std::shared_ptr<IApplicationHealthAnalytics> adapter) override;
    void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) override
    {
        level_ = level;
    }
    void LogAnrDetected(const JsonObject& data) override;
    void LogAnrFalsePositive(const JsonObject& data) override;
    void LogAnrPreviousSession(const JsonObject& data) override;

private:
    std::vector<std::shared_ptr<IApplicationHealthAnalytics>> Adapters();

    std::mutex mutex_;
    InsertionOrderedSet<IApplicationHealthAnalytics> adapters_;
    std::atomic<AnrCheckerAnalyticsVerbosityLevel> level_{AnrCheckerAnalyticsVerbosityLevel::None};
};

}  // namespace tarvel
