/*
 * Live reports first pass a verbosity check, then go to a copy of the adapter list; the previous
 * session's report skips the check. The mutex guards only the list, while the level is atomic and
 * read without it.
 */
#include "sdk/analytics/health/ApplicationHealthAnalyticsService.h"

namespace tarvel
{

void ApplicationHealthAnalyticsService::AddApplicationHealthAnalytics(
    std::shared_ptr<IApplicationHealthAnalytics> adapter)
{
    // The service is an adapter by type too, and adding it to itself would make each forwarded
    // report recurse.
    if (adapter.get() == static_cast<IApplicationHealthAnalytics*>(this))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    adapters_.Add(std::move(adapter));
}

std::vector<std::shared_ptr<IApplicationHealthAnalytics>> ApplicationHealthAnalyticsService::Adapters()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy outlives the lock, so adapters are called unlocked and may add another adapter
    // without deadlocking on this non-recursive mutex.
    return adapters_.Snapshot();
}

void ApplicationHealthAnalyticsService::LogAnrDetected(const JsonObject& data)
{
    if (level_ != AnrCheckerAnalyticsVerbosityLevel::All)
        return;
    for (const auto& adapter : Adapters())
        adapter->LogAnrDetected(data);
}

void ApplicationHealthAnalyticsService::LogAnrFalsePositive(const JsonObject& data)
{
    if (level_ != AnrCheckerAnalyticsVerbosityLevel::All)
        return;
    for (const auto& adapter : Adapters())
        adapter->LogAnrFalsePositive(data);
}

void ApplicationHealthAnalyticsService::LogAnrPreviousSession(const JsonObject& data)
{
    for (const auto& adapter : Adapters())
        adapter->LogAnrPreviousSession(data);
}

}  // namespace tarvel
