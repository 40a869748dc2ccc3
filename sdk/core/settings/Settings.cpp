/*
 * Keeps one shared settings asset for the whole process. The first Instance() call loads it, falls
 * back to a default-built Settings if loading gives null, and remembers that it was missing. The
 * error for that is logged once, until SetInstance or Reset clears the memory of it.
 */
#include "sdk/core/settings/Settings.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

struct SettingsState
{
    std::shared_ptr<Settings> instance;
    // True while instance holds the built-in defaults because loading failed.
    bool missing = false;
    bool reported = false;
};

SettingsState& State()
{
    // A function-local static is built on first use, so it is ready even for a caller that runs
    // during static initialization.
    static SettingsState state;
    return state;
}

std::shared_ptr<Settings> LoadAsset()
{
    RegisterCoreTypes();  // harmless when the app did it already
    return engine::Resources::Load<Settings>(Settings::kAssetName);
}

}  // namespace

std::shared_ptr<Settings> Settings::Instance(bool reportMissing)
{
    SettingsState& state = State();
    if (!state.instance)
    {
        state.instance = LoadAsset();
        // Must be noted before the fallback below fills the pointer, after which a failed load
        // could no longer be told from a good one.
        state.missing = !state.instance;
        if (state.missing)
        {
            state.instance = std::make_shared<Settings>();
        }
    }
    // Held here: reporting goes through the logger, which reads this asset again.
    std::shared_ptr<Settings> instance = state.instance;
    // Runs for an already cached instance too, so an earlier call with reportMissing false only
    // postpones the error.
    if (reportMissing)
    {
        ReportIfMissing();
    }
    return instance;
}

bool Settings::IsMissing()
{
    // Forces the load first, since missing is still false before it; this can also log the error.
    Instance();
    return State().missing;
}

void Settings::ReportIfMissing()
{
    SettingsState& state = State();
    if (!state.missing || state.reported)
    {
        return;
    }
    // Set before logging: the logger reads this asset again, and the nested call must find the
    // flag set or it would recurse.
    state.reported = true;
    Tarvel::Logger().LogError(kMissingError);
}

void Settings::SetInstance(std::shared_ptr<Settings> settings)
{
    SettingsState& state = State();
    // A null pointer is accepted and makes the next Instance() call load the asset.
    state.instance = std::move(settings);
    state.missing = false;
    state.reported = false;
}

void Settings::Reset()
{
    // Drops only this reference; callers still holding the old shared_ptr keep that asset alive.
    State() = SettingsState();
}

void Settings::Reflect(engine::TypeBuilder<Settings>& t)
{
    t.Name("tarvel::Settings").Base<engine::DataAsset>();
    t.Field("AppIconTexture", &Settings::appIconTexture_);
    t.Field("CoreSettings", &Settings::coreSettings_);
    t.Field("PrivacyPolicySettings", &Settings::privacyPolicySettings_);
    t.Field("LoggingSettings", &Settings::loggingSettings_);
    t.Field("AnalyticsSettings", &Settings::analyticsSettings_);
    t.Field("FacebookSDKSettings", &Settings::facebookSDKSettings_);
    t.Field("GameAnalyticsSettings", &Settings::gameAnalyticsSettings_);
    t.Field("AppMetricaSettings", &Settings::appMetricaSettings_);
    t.Field("FirebaseSettings", &Settings::firebaseSettings_);
    t.Field("AppsFlyerSettings", &Settings::appsFlyerSettings_);
    t.Field("OrvantaSettings", &Settings::orvantaSettings_);
    t.Field("AdvertisingSettings", &Settings::advertisingSettings_);
    t.Field("IronSourceSettings", &Settings::ironSourceSettings_);
    t.Field("AppLovinSdkSettings", &Settings::appLovinSdkSettings_);
    t.Field("CrossPromoSettings", &Settings::crossPromoSettings_);
    t.Field("RemoteConfigSettings", &Settings::remoteConfigSettings_);
    t.Field("AdMobSettings", &Settings::adMobSettings_);
    t.Field("AmazonSettings", &Settings::amazonSettings_);
}

}  // namespace tarvel
