/*
 * Brings up the GameAnalytics SDK and forwards typed events to it. ResolveDependencies must come
 * first, since it fills sdk_, which Initialize, the two typed senders and Sdk() dereference
 * without a check. Initialize then creates the scene object, starts the SDK and reports the
 * outcome. Progression and ad events go to the SDK as JSON text and are also logged, whereas plain
 * events end in an error log.
 */
#include "sdk/gameanalytics/GameAnalyticsService.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/IAnalyticsManagerSettings.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "sdk/gameanalytics/GameAnalyticsConstants.h"
#include "vendors/gameanalytics/GameAnalyticsSdkStandIn.h"

namespace tarvel
{

namespace
{

// Only words the log line; the SDK receives the enum value itself.
const char* StatusName(vendors::GameAnalyticsProgressionStatus status)
{
    switch (status)
    {
        case vendors::GameAnalyticsProgressionStatus::Start:
            return "Start";
        case vendors::GameAnalyticsProgressionStatus::Complete:
            return "Complete";
        case vendors::GameAnalyticsProgressionStatus::Fail:
            return "Fail";
        default:
            return "Undefined";
    }
}

}  // namespace

std::shared_ptr<const IEventFilter> GameAnalyticsService::EventFilter() const
{
    return AnalyticsFilter::GameAnalyticsFilter();
}

void GameAnalyticsService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    // Kept as a plain pointer for Initialize, so the locator must live at least until that call is
    // done.
    serviceLocator_ = &serviceLocator;
    loggingSettings_ = serviceLocator.Resolve<LoggingSettings>();
    sdk_ = serviceLocator.Resolve<vendors::IGameAnalyticsSdk>();
    // With no SDK registered in the locator, a fallback object is made, so sdk_ is never null
    // after this method.
    if (!sdk_)
        sdk_ = std::make_shared<vendors::GameAnalyticsSdkStandIn>();
}

void GameAnalyticsService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize GameAnalytics");
    // Resolved here rather than in ResolveDependencies; with no locator or no manager settings,
    // parent stays null and the object is created without a parent.
    std::shared_ptr<IAnalyticsManagerSettings> managerSettings =
        serviceLocator_ ? serviceLocator_->Resolve<IAnalyticsManagerSettings>() : nullptr;
    engine::GameObject* parent = managerSettings ? managerSettings->ParentObject() : nullptr;
    const auto objectTemplate = engine::Resources::LoadTemplate(GameAnalyticsConstants::TemplateName);
    // object ends up null both when the template is absent and when Instantiate gives nothing, so
    // the one check below covers both.
    engine::GameObject* object =
        objectTemplate ? objectTemplate->Instantiate(parent ? &parent->GetTransform() : nullptr) : nullptr;
    if (!object)
    {
        // Without its scene object the SDK cannot start; reported so that start-up goes on.
        Tarvel::Logger().LogError(std::string("GameAnalytics: the resource template \"") +
                                  GameAnalyticsConstants::TemplateName + "\" is missing");
        // The result must be reported on this path too, or whoever waits for the service would get
        // no answer. The SDK is left unstarted.
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    // Replaces whatever name Instantiate gave the copy with the template root's own name.
    object->SetName(objectTemplate->Root().Name());
    // The log switch is set before Initialize so that it already applies while the SDK starts;
    // without logging settings it is off.
    sdk_->SetInfoLogBuild(loggingSettings_ && loggingSettings_->IsExternalSdkInfoLogEnabled());
    sdk_->Initialize();
    // Subscribed only once the SDK has been initialised, and before success is announced.
    sdk_->SubscribeMediationImpressions();
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

void GameAnalyticsService::SendEvent(std::string_view name, const JsonObject* properties, bool force)
{
    // Goes directly to the refusal below, so force and the properties make no difference.
    SendEventToService(name, properties, force);
}

void GameAnalyticsService::SendEventToService(std::string_view, const JsonObject*, bool)
{
    Tarvel::Logger().LogError("GameAnalytics event sending not supported");
}

void GameAnalyticsService::SendGameEvent(vendors::GameAnalyticsProgressionStatus status,
                                         std::string_view progression01, const JsonObject& properties)
{
    // The SDK takes the properties as serialised text, while the logger gets the object itself.
    sdk_->NewProgressionEvent(status, std::string(progression01), JsonUtility::Serialize(properties));
    Tarvel::Logger().LogEvent(
        ServiceName(), std::string(StatusName(status)) + " - " + std::string(progression01), properties);
}

void GameAnalyticsService::SendAdEvent(vendors::GameAnalyticsAdAction action,
                                       vendors::GameAnalyticsAdType type, std::string_view sdkName,
                                       std::string_view placement, const JsonObject& properties)
{
    sdk_->NewAdEvent(action, type, std::string(sdkName), std::string(placement),
                     JsonUtility::Serialize(properties));
    // Action and type appear in the log as their enum numbers: values 1 and 2 with SDK "net" and
    // placement "menu" read "1 2 net menu".
    Tarvel::Logger().LogEvent(ServiceName(),
                              std::to_string(static_cast<int>(action)) + " " +
                                  std::to_string(static_cast<int>(type)) + " " + std::string(sdkName) + " " +
                                  std::string(placement),
                              properties);
}

}  // namespace tarvel
