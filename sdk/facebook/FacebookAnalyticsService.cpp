/*
 * Runs the Facebook SDK's start as a callback chain. ResolveDependencies picks the SDK object,
 * Initialize arms a timer and calls Init, and the callback enters CompleteInitialization, which
 * applies the privacy settings and reports Success or Failed. ResolveDependencies must come first,
 * because the later steps use sdk_ without a null check. Events end in an error log.
 */
#include "sdk/facebook/FacebookAnalyticsService.h"

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/facebook/FacebookSDKConstants.h"
#include "vendors/facebook/FacebookSdkStandIn.h"

namespace tarvel
{

std::shared_ptr<const IEventFilter> FacebookAnalyticsService::EventFilter() const
{
    return AnalyticsFilter::FacebookAnalyticsFilter();
}

void FacebookAnalyticsService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    sdk_ = serviceLocator.Resolve<vendors::IFacebookSdk>();
    // With no SDK bound in the container, a locally created one is used, so sdk_ is set after this
    // method either way.
    if (!sdk_)
        sdk_ = std::make_shared<vendors::FacebookSdkStandIn>();
}

void FacebookAnalyticsService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize Facebook");
    // Armed before Init, so that a callback arriving during the Init call itself already finds a
    // running timer to answer.
    timeout_.Arm(
        [this]
        {
            Tarvel::Logger().LogError("Facebook SDK did not answer its start in time");
            InvokeOnServiceInitialized(InitializationStatus::Failed);
        });
    // The lambda holds a plain this, so the service must outlive the pending callback.
    sdk_->Init([this, isTrackingEnabled] { CompleteInitialization(isTrackingEnabled); });
}

void FacebookAnalyticsService::CompleteInitialization(bool isTrackingEnabled)
{
    // A late answer only adds a warning; the steps below still run.
    if (!timeout_.Answer())
        Tarvel::Logger().LogWarning("Facebook SDK answered its start after the time-out");
    // Both privacy settings go in before ActivateApp, so the activation is already reported under
    // them.
    SetDataProcessingOptions();
    SetFBAdvertiserTracking(isTrackingEnabled);
    if (sdk_->IsInitialized())
    {
        sdk_->ActivateApp();
        InvokeOnServiceInitialized(InitializationStatus::Success);
        return;
    }
    Tarvel::Logger().LogError("Facebook SDK is not initialized");
    InvokeOnServiceInitialized(InitializationStatus::Failed);
}

void FacebookAnalyticsService::SetDataProcessingOptions()
{
    Tarvel::Logger().LogInfo("Enable Facebook Core LDU");
    sdk_->SetDataProcessingOptions(FacebookSDKConstants::DataProcessingOptions,
                                   FacebookSDKConstants::DataProcessingCountry,
                                   FacebookSDKConstants::DataProcessingState);
}

// One tracking flag drives both switches, so advertiser tracking and advertiser ID collection
// cannot diverge here.
void FacebookAnalyticsService::SetFBAdvertiserTracking(bool value)
{
    sdk_->SetAdvertiserTrackingEnabled(value);
    sdk_->SetAdvertiserIDCollectionEnabled(value);
}

// Goes straight to SendEventToService, with no look at the name, the properties or force.
void FacebookAnalyticsService::SendEvent(std::string_view name, const JsonObject* properties, bool force)
{
    SendEventToService(name, properties, force);
}

void FacebookAnalyticsService::SendEventToService(std::string_view, const JsonObject*, bool)
{
    Tarvel::Logger().LogError("Facebook Analytics event sending not supported");
}

}  // namespace tarvel
