/*
 * Connects the watchdog to the health service: ResolveDependencies passes on the verbosity and
 * subscribes to both live signals, the destructor unsubscribes, and CheckPreviousSession sends the
 * stored report on request. All three paths build their event data through ToProperties.
 * CheckPreviousSession does nothing until ResolveDependencies has found both services.
 */
#include "sdk/analytics/health/ApplicationHealthAnalyticsEventHandler.h"

#include "sdk/analytics/health/IApplicationHealthAnalyticsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

ApplicationHealthAnalyticsEventHandler::~ApplicationHealthAnalyticsEventHandler()
{
    // Null when dependencies were never resolved or no watchdog was bound, so there is nothing to
    // unsubscribe from.
    if (!anrChecker_)
        return;
    anrChecker_->OnPossibleAnrDetected().Remove(possible_);
    anrChecker_->OnFalseAnrDetected().Remove(falseAlarm_);
}

JsonObject ApplicationHealthAnalyticsEventHandler::ToProperties(const IAnrCheckerData& data)
{
    return JsonObject{
        {"title", JsonValue(data.GetTitle())},
        {"device", JsonValue(data.GetDevice())},
        {"stack_trace", JsonValue(data.GetStackTrace())},
    };
}

void ApplicationHealthAnalyticsEventHandler::ResolveDependencies(IServiceLocator& /*serviceLocator*/)
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    anrChecker_ = locator.Resolve<IAnrChecker>();
    health_ = locator.Resolve<IApplicationHealthAnalyticsService>();
    if (!anrChecker_ || !health_)
        return;
    // Set before subscribing: the health service starts at None and would drop a live report that
    // arrived between the two steps.
    health_->SetAnrCheckerEventVerbosityLevel(anrChecker_->GetEventSettings());
    // The handlers hold the service, not this handler: a report may still be on its way when the
    // handler goes.
    std::weak_ptr<IApplicationHealthAnalyticsService> health = health_;
    possible_ = anrChecker_->OnPossibleAnrDetected().Add(
        [health](const IAnrChecker::Report& report)
        {
            // The lock gives a strong reference for the length of the call; a report is dropped if
            // the service has gone or the report is null. ToProperties is static, so the lambda
            // needs no access to the handler.
            if (auto service = health.lock(); service && report)
                service->LogAnrDetected(ToProperties(*report));
        });
    falseAlarm_ = anrChecker_->OnFalseAnrDetected().Add(
        [health](const IAnrChecker::Report& report)
        {
            if (auto service = health.lock(); service && report)
                service->LogAnrFalsePositive(ToProperties(*report));
        });
}

void ApplicationHealthAnalyticsEventHandler::CheckPreviousSession()
{
    if (!anrChecker_ || !health_)
        return;
    IAnrChecker::Report report;
    // Needs both a true result and a filled report, since the pointer is dereferenced next.
    if (anrChecker_->WasAnrInPreviousSession(report) && report)
        health_->LogAnrPreviousSession(ToProperties(*report));
}

}  // namespace tarvel
