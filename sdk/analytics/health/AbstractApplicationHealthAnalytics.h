// AbstractApplicationHealthAnalytics: base of the vendors' health adapters: one event per report.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/health/IApplicationHealthAnalytics.h"

namespace tarvel
{

// Turns each of the three health reports into one event with a fixed name and hands it straight to
// the vendor's analytics object. Verbosity is not checked here; that is decided before a report
// reaches the adapter. The analytics pointer is used without a null test, so derived adapters must
// supply a real one.
class AbstractApplicationHealthAnalytics : public IApplicationHealthAnalytics
{
public:
    explicit AbstractApplicationHealthAnalytics(std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics))
    {
    }
    void LogAnrDetected(const JsonObject& data) override
    {
        Analytics->SendEvent("anr_detected", &data, false);
    }
    void LogAnrFalsePositive(const JsonObject& data) override
    {
        Analytics->SendEvent("anr_false_positive_detected", &data, false);
    }
    void LogAnrPreviousSession(const JsonObject& data) override
    {
        Analytics->SendEvent("anr_previous_session_error", &data, false);
    }

protected:
    std::shared_ptr<IAnalytics> Analytics;
};

}  // namespace tarvel
