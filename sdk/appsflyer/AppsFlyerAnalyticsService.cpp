/*
 * Drives the attribution SDK through its life: PreInitialize configures it and connects the
 * listener, Initialize starts it, and afterwards events flow out and deep links flow in.
 * ResolveDependencies has to run first, because both steps read the settings and the locator it
 * stores. Modules follow the same two stages and are called after the SDK's own call in each, so
 * SetModules must come before PreInitialize. The listener is shared by the SDK callbacks, the
 * static AppsFlyerEvents and the modules.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"

#include <mutex>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/AnalyticsServicesEvents.h"
#include "sdk/analytics/core/IAnalyticsManagerSettings.h"
#include "sdk/analytics/health/IDeepLinkAnalyticsService.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "sdk/appsflyer/AppsFlyerListenerFactory.h"
#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AppsFlyerSettings.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

namespace
{
struct ConsentProbe
{
    std::mutex mutex;
    std::function<bool()> probe;
};
// A function-local static is created on first use, so the probe can be set from another file's
// static initialisation without depending on the order.
ConsentProbe& Probe()
{
    static ConsentProbe probe;
    return probe;
}
// With no probe set the answer is false. The probe runs while the mutex is held, so it must not
// call SetConsentManagerProbe itself.
bool HasConsentManager()
{
    std::lock_guard lock(Probe().mutex);
    return Probe().probe && Probe().probe();
}
}  // namespace

void AppsFlyerAnalyticsService::SetConsentManagerProbe(std::function<bool()> probe)
{
    std::lock_guard lock(Probe().mutex);
    Probe().probe = std::move(probe);
}

std::shared_ptr<const IEventFilter> AppsFlyerAnalyticsService::EventFilter() const
{
    return AnalyticsFilter::AppsFlyerAnalyticsFilter();
}

void AppsFlyerAnalyticsService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    // Kept as a plain pointer for later lookups, so the locator must outlive this service.
    serviceLocator_ = &serviceLocator;
    appsFlyerSettings_ = serviceLocator.Resolve<AppsFlyerSettings>();
    loggingSettings_ = serviceLocator.Resolve<LoggingSettings>();
}

std::string AppsFlyerAnalyticsService::GetUserId() const
{
    return vendors::AppsFlyerNative::Sdk()->getAppsFlyerId();
}

void AppsFlyerAnalyticsService::PreInitialize()
{
    ILogger& logger = Tarvel::Logger();
    logger.LogInfo("PreInitialize AppsFlyer");
    std::shared_ptr<vendors::IAppsFlyerSdk> sdk = vendors::AppsFlyerNative::Sdk();
    const bool debug = loggingSettings_ && loggingSettings_->IsExternalSdkInfoLogEnabled();
    // Debug mode is set before initSDK, so that the SDK's initialisation already follows the
    // logging setting. Missing settings mean no debug output.
    sdk->setIsDebug(debug);
    for (const auto& module : appsFlyerModules_)
        module->SetDebug(debug);

    std::shared_ptr<IAppsFlyerListenerFactory> factory =
        serviceLocator_ ? serviceLocator_->Resolve<IAppsFlyerListenerFactory>() : nullptr;
    if (!factory)
    {
        logger.LogError("AppsFlyerListenerFactory must be non-null. Default factory will be used.");
        factory = std::make_shared<AppsFlyerListenerFactory>();
    }
    appsFlyerListener_ = factory->CreateListener();
    if (!appsFlyerListener_)
    {
        // Going through a reference makes typeid report the factory's dynamic type, so the log
        // names the class that returned null.
        const IAppsFlyerListenerFactory& made = *factory;
        logger.LogError(std::string("AppsFlyerListener must be non-null. Not valid factory was provided: ") +
                        typeid(made).name());
    }
    else
    {
        // The aliasing constructor with an empty owner gives a pointer that refers to the listener
        // without owning it, so the container will never delete it.
        if (serviceLocator_)
            serviceLocator_->Bind<IAppsFlyerListener>().FromInstance(
                std::shared_ptr<IAppsFlyerListener>(std::shared_ptr<void>(), appsFlyerListener_));
        // Subscribed before initSDK, so a deep link delivered during initialisation is not missed.
        appsFlyerListener_->DeepLinkReceived().Add([this](const vendors::DeepLinkEventArgs& args)
                                                   { OnDeepLinkReceived(args); });
    }

    // Initialisation goes ahead even without settings or a listener; the SDK then receives empty
    // keys or null callbacks.
    sdk->initSDK(appsFlyerSettings_ ? appsFlyerSettings_->AppsFlyerAndroidDevKey() : std::string(),
                 appsFlyerSettings_ ? appsFlyerSettings_->IosAppId() : std::string(),
                 appsFlyerListener_ ? appsFlyerListener_->Callbacks() : nullptr);
    // The static events and each module get the listener before the init notification is raised,
    // so subscribers to that notification find everything connected.
    AppsFlyerEvents::SetAppsFlyerListener(appsFlyerListener_);
    for (const auto& module : appsFlyerModules_)
    {
        module->SetAppsFlyerListener(appsFlyerListener_);
        module->Init();
    }
    AppsFlyerEvents::RaiseSdkInitCalled();

    // Consent is settled here, before Initialize calls startSDK. With a consent manager the SDK
    // collects the TCF data itself; otherwise it gets an explicit record whose first value is
    // false and whose other three are unset.
    if (HasConsentManager())
        sdk->enableTCFDataCollection(true);
    else
        sdk->setConsentData(vendors::AppsFlyerConsent{false, std::nullopt, std::nullopt, std::nullopt});
}

void AppsFlyerAnalyticsService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize AppsFlyer (StartSdk)");
    // Moves the listener's object under the analytics manager's parent object. Each link in this
    // chain may be missing, and then the object simply stays where it is.
    if (appsFlyerListener_ && serviceLocator_)
        if (engine::Component* component = appsFlyerListener_->CallbackComponent())
            if (auto managerSettings = serviceLocator_->Resolve<IAnalyticsManagerSettings>())
                if (engine::GameObject* parent = managerSettings->ParentObject())
                    component->GetGameObject().GetTransform().SetParent(&parent->GetTransform());
    vendors::AppsFlyerNative::Sdk()->startSDK();
    for (const auto& module : appsFlyerModules_)
        module->Start();
    AppsFlyerEvents::RaiseSdkStartCalled();
    // Success is reported once the SDK and the modules have been started. It means that the start
    // calls were made, not that the vendor's server has answered.
    InvokeOnServiceInitialized(InitializationStatus::Success);
    if (serviceLocator_)
        if (auto events = serviceLocator_->Resolve<AnalyticsServicesEvents>())
            events->StartAppsFlyerIdCheck();
}

// A null properties pointer still sends the event, with no values. Each value is converted to text
// once, and the same text goes to the SDK and to the log.
void AppsFlyerAnalyticsService::SendEventToService(std::string_view name, const JsonObject* properties, bool)
{
    vendors::AppsFlyerTextMap values;
    std::map<std::string, std::string> logged;
    if (properties)
        for (const auto& [key, value] : *properties)
        {
            values.emplace_back(key, AppsFlyerText::Of(value));
            logged[key] = values.back().second;
        }
    vendors::AppsFlyerNative::Sdk()->sendEvent(std::string(name), values);
    Tarvel::Logger().LogEvent(ServiceName(), name, logged);
}

void AppsFlyerAnalyticsService::OnDeepLinkReceived(const vendors::DeepLinkEventArgs& args)
{
    if (args.deepLinkJson.empty())
        return;
    JsonObject deepLink;
    try
    {
        deepLink = AppsFlyerText::ParseObject(args.deepLinkJson);
    }
    catch (const std::exception&)
    {
        // Text that does not parse as a JSON object is dropped here, so the exception does not
        // travel back into the listener that raised the event.
        return;
    }
    if (deepLink.Empty() || !serviceLocator_)
        return;
    // The link is passed on as re-serialised JSON rather than the raw text, so receivers get a
    // non-empty object in one consistent format.
    if (auto deepLinks = serviceLocator_->Resolve<IDeepLinkAnalyticsService>())
        deepLinks->SendDeepLinkReceived(ServiceName(), JsonUtility::Serialize(deepLink));
}

}  // namespace tarvel
