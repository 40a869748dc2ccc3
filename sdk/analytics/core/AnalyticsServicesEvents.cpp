/*
 * Passes ids from the AppsFlyer and Firebase services to Orvanta, looking the vendors up when
 * needed. The AppsFlyer id is polled by a routine, while the Firebase id arrives through a
 * callback. ResolveDependencies has to run first; without a locator or runner the calls do
 * nothing.
 */
#include "sdk/analytics/core/AnalyticsServicesEvents.h"

#include "engine/core/Runtime.h"
#include "sdk/analytics/core/IAppsFlyerAnalytics.h"
#include "sdk/analytics/core/IFirebaseAnalytics.h"
#include "sdk/analytics/core/IOrvanta.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IRoutineRunner.h"

namespace tarvel
{

void AnalyticsServicesEvents::ResolveDependencies(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    routineRunner_ = serviceLocator.Resolve<IRoutineRunner>();
}

std::shared_ptr<IOrvanta> AnalyticsServicesEvents::Orvanta()
{
    // Only a successful lookup is cached, so a service bound later is still found by a later call.
    if (!orvanta_ && serviceLocator_)
        orvanta_ = serviceLocator_->ResolveInterface<IOrvanta>();
    return orvanta_;
}

void AnalyticsServicesEvents::StartAppsFlyerIdCheck()
{
    if (!routineRunner_)
        return;
    // Ends the earlier poll first, so a repeated call does not leave two running.
    routineRunner_->Stop(idCheck_);
    idCheck_ = routineRunner_->Run(AppsFlyerIdCheck());
}

engine::Routine AnalyticsServicesEvents::AppsFlyerIdCheck()
{
    std::shared_ptr<IAppsFlyerAnalytics> appsFlyer =
        serviceLocator_ ? serviceLocator_->ResolveInterface<IAppsFlyerAnalytics>() : nullptr;
    std::shared_ptr<IOrvanta> orvanta = Orvanta();
    if (!appsFlyer || !orvanta)
        co_return;
    std::string last = appsFlyer->GetUserId();
    // Sent once without comparison, so Orvanta has a value before the first wait ends.
    orvanta->SetAppsFlyerId(last);
    while (engine::Runtime::IsPlaying())
    {
        co_await engine::WaitRealSeconds{kAppsFlyerIdPollInterval};
        std::string id = appsFlyer->GetUserId();
        if (id != last)
        {
            last = std::move(id);
            orvanta->SetAppsFlyerId(last);
        }
    }
}

void AnalyticsServicesEvents::SendFirebaseIdIfNeeded()
{
    std::shared_ptr<IFirebaseAnalytics> firebase =
        serviceLocator_ ? serviceLocator_->ResolveInterface<IFirebaseAnalytics>() : nullptr;
    std::shared_ptr<IOrvanta> orvanta = Orvanta();
    if (!firebase || !orvanta)
        return;
    // The callback holds its own reference to Orvanta and does not use this object, so it may
    // arrive after this object is gone.
    firebase->GetAnalyticsInstanceIdAsync([orvanta](const std::string& id) { orvanta->SetFirebaseId(id); });
}

}  // namespace tarvel
