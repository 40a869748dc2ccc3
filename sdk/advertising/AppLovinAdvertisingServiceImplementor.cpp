/*
 * Drives the mediation SDK for the enabled ad types. One module is created per type, the SDK is
 * configured and started, and its result decides whether the modules begin loading. From then on
 * each SDK callback is passed to the module whose format matches. InstallModules has to run before
 * the SDK reports, because only modules present at that moment are started.
 */
#include "sdk/advertising/AppLovinAdvertisingServiceImplementor.h"

#include "sdk/advertising/AppLovinBannerModule.h"
#include "sdk/advertising/AppLovinInterstitialModule.h"
#include "sdk/advertising/AppLovinRewardedVideoModule.h"
#include "sdk/advertising/IFacebookAdsAdapter.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/settings/AppLovinSdkSettings.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"

namespace tarvel
{

namespace
{
// Gives an empty string when there are no settings or no record for the type, so callers need no
// null check.
std::string FirstAdUnit(const AppLovinSdkSettings* settings, AdType type)
{
    const AppLovinSdkSettings::AdModuleSettings* record =
        settings ? settings->GetAdModuleSettingsForAdType(type) : nullptr;
    return record ? record->androidModuleId : std::string();
}
}  // namespace

AppLovinAdvertisingServiceImplementor::AppLovinAdvertisingServiceImplementor(
    std::shared_ptr<vendors::IMediationSdk> sdk)
    : sdk_(std::move(sdk))
{
}

AppLovinAdvertisingServiceImplementor::~AppLovinAdvertisingServiceImplementor()
{
    // The SDK object is shared and may outlive this service, so the raw listener pointer set in
    // Initialize is cleared here.
    if (sdk_)
        sdk_->SetListener(nullptr);
}

// Each call appends to both lists without clearing them, so it is meant to run once per service.
// With rewarded video and banner enabled and interstitial disabled, the lists hold two modules,
// rewarded first.
void AppLovinAdvertisingServiceImplementor::InstallModules()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    auto advertising = locator.Resolve<AdvertisingSettings>();
    auto appLovin = locator.Resolve<AppLovinSdkSettings>();
    // Without an advertising settings record every type counts as disabled and no module is
    // created.
    auto enabled = [&](AdType type)
    {
        return advertising && advertising->IsAdTypeEnabled(type);
    };
    if (enabled(AdType::RewardedVideo))
    {
        auto module = std::make_shared<AppLovinRewardedVideoModule>(
            sdk_, std::vector<std::string>{FirstAdUnit(appLovin.get(), AdType::RewardedVideo)});
        // This raw pointer is the callback side of the same object that the shared pointer in the
        // next statement keeps alive.
        moduleEvents_.push_back(module.get());
        supportedAdsModules_.push_back(module);
    }
    if (enabled(AdType::Interstitial))
    {
        auto module = std::make_shared<AppLovinInterstitialModule>(
            sdk_, std::vector<std::string>{FirstAdUnit(appLovin.get(), AdType::Interstitial)});
        moduleEvents_.push_back(module.get());
        supportedAdsModules_.push_back(module);
    }
    if (enabled(AdType::Banner))
    {
        // The banner takes a single ad unit, while the full-screen modules take a list that they
        // retry over.
        auto module =
            std::make_shared<AppLovinBannerModule>(sdk_, FirstAdUnit(appLovin.get(), AdType::Banner));
        moduleEvents_.push_back(module.get());
        supportedAdsModules_.push_back(module);
    }
}

void AppLovinAdvertisingServiceImplementor::ValidateIntegration()
{
    Tarvel::Logger().LogInfo("AppLovin: " + std::to_string(supportedAdsModules_.size()) + " ad modules");
}

void AppLovinAdvertisingServiceImplementor::Initialize(bool isTrackingEnabled)
{
    AbstractInitializable::Initialize(isTrackingEnabled);
    // Set before the SDK is called, so that a report arriving during its Initialize call is still
    // accepted by OnSdkInitialized.
    isStarting_ = true;
    sdk_->SetListener(this);
    IServiceLocator& locator = Tarvel::ServiceLocator();
    auto advertising = locator.Resolve<AdvertisingSettings>();
    auto appLovin = locator.Resolve<AppLovinSdkSettings>();
    auto logging = locator.Resolve<LoggingSettings>();

    // Where the player can give or refuse consent, the consent platform tells the mediation SDK itself.
    auto consentManager = locator.Resolve<IConsentManager>();
    // Consent is set to true here only when there is no consent manager or when the user cannot
    // change the consent. If it can be changed, the value is left untouched at this point.
    if (!consentManager || !consentManager->IsUserConsentMutable())
        sdk_->SetHasUserConsent(true);
    sdk_->SetDoNotSell(false);
    sdk_->SetSdkKey(appLovin ? appLovin->SdkKey() : std::string());
    sdk_->SetVerboseLogging(logging && logging->IsExternalSdkInfoLogEnabled());
    sdk_->SetCreativeDebuggerEnabled(false);

    // Uses the same enabled check and the same type order as InstallModules, so the SDK is told
    // about the same units the modules will load.
    std::vector<std::string> adUnitIds;
    for (AdType type : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
    {
        if (advertising && advertising->IsAdTypeEnabled(type))
            adUnitIds.push_back(FirstAdUnit(appLovin.get(), type));
    }
    if (auto facebook = locator.Resolve<IFacebookAdsAdapter>())
    {
        // The data processing options are set before the adapter is initialized; keep this order.
        facebook->SetDataProcessingOptions();
        facebook->Initialize();
    }
    else
    {
        Tarvel::Logger().LogWarning("Facebook Ads Adapter is missing");
    }
    // The helper is optional: when the SDK returns none, nothing is bound and the start goes on.
    if (auto helper = sdk_->CreateAdHelper("com.custom.adhelper.max.MaxAdHelper"))
        locator.Bind<vendors::IAdHelper>().FromInstance(std::move(helper));
    // Kept last, so that the listener, consent, key and logging choices are all in place before
    // the SDK starts.
    sdk_->Initialize(adUnitIds);
}

// Accepts one report per start. If the SDK reports failure and later success, the second report is
// dropped because isStarting_ is already false; another Initialize call is needed before a report
// counts again.
void AppLovinAdvertisingServiceImplementor::OnSdkInitialized(bool success)
{
    if (!isStarting_ || isInitialized_)
        return;
    isStarting_ = false;
    isInitialized_ = success;
    // Listeners learn the service status before any module starts, so the status comes ahead of
    // the first load request. On failure they are still told, but no module is started.
    InvokeOnServiceInitialized(success ? InitializationStatus::Success : InitializationStatus::Failed);
    if (!success)
        return;
    for (AppLovinModuleEvents* module : moduleEvents_)
        module->Start();
}

// Returns null for a format whose ad type was not enabled; the callbacks below then drop the
// event. The first match wins, which is enough because there is one module per format.
AppLovinModuleEvents* AppLovinAdvertisingServiceImplementor::ModuleFor(
    vendors::MediationAdFormat format) const
{
    for (AppLovinModuleEvents* module : moduleEvents_)
        if (module->Format() == format)
            return module;
    return nullptr;
}

// The ad unit id is ignored here and in the other callbacks: the format alone picks the module,
// and a full-screen module takes the unit from its own retry state.
void AppLovinAdvertisingServiceImplementor::OnAdLoaded(vendors::MediationAdFormat format,
                                                       const std::string& /*adUnitId*/,
                                                       const std::string& creativeId,
                                                       const std::string& network)
{
    if (auto* module = ModuleFor(format))
        module->OnLoaded(creativeId, network);
}
// What follows depends on the module: a full-screen module plans another load, while the banner
// only reports the error.
void AppLovinAdvertisingServiceImplementor::OnAdLoadFailed(vendors::MediationAdFormat format,
                                                           const std::string& /*adUnitId*/, int code,
                                                           const std::string& message)
{
    if (auto* module = ModuleFor(format))
        module->OnLoadFailed(code, message);
}
void AppLovinAdvertisingServiceImplementor::OnAdDisplayed(vendors::MediationAdFormat format,
                                                          const std::string& /*adUnitId*/)
{
    if (auto* module = ModuleFor(format))
        module->OnDisplayed();
}
void AppLovinAdvertisingServiceImplementor::OnAdDisplayFailed(vendors::MediationAdFormat format,
                                                              const std::string& /*adUnitId*/, int code,
                                                              const std::string& message)
{
    if (auto* module = ModuleFor(format))
        module->OnDisplayFailed(code, message);
}
void AppLovinAdvertisingServiceImplementor::OnAdRevenuePaid(vendors::MediationAdFormat format,
                                                            const std::string& /*adUnitId*/, double revenue,
                                                            const std::string& network)
{
    if (auto* module = ModuleFor(format))
        module->OnRevenuePaid(revenue, network);
}
void AppLovinAdvertisingServiceImplementor::OnAdClicked(vendors::MediationAdFormat format,
                                                        const std::string& /*adUnitId*/)
{
    if (auto* module = ModuleFor(format))
        module->OnClicked();
}
// The banner module ignores this call, as its reward handler is empty.
void AppLovinAdvertisingServiceImplementor::OnAdReceivedReward(vendors::MediationAdFormat format,
                                                               const std::string& /*adUnitId*/)
{
    if (auto* module = ModuleFor(format))
        module->OnReward();
}
// For full-screen modules this also starts loading the next ad; for the banner it only raises the
// hide event.
void AppLovinAdvertisingServiceImplementor::OnAdHidden(vendors::MediationAdFormat format,
                                                       const std::string& /*adUnitId*/)
{
    if (auto* module = ModuleFor(format))
        module->OnHidden();
}

}  // namespace tarvel
