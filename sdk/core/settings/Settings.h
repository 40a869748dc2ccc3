// Settings: the SDK's per-build settings asset "TarvelSDKSettings", one record per module. Vendor keys
// live here, never in code, and are never logged.
#pragma once

#include <memory>
#include <string_view>

#include "engine/reflect/DataAsset.h"
#include "sdk/core/settings/AdMobSettings.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/settings/AmazonSettings.h"
#include "sdk/core/settings/AnalyticsSettings.h"
#include "sdk/core/settings/AppLovinSdkSettings.h"
#include "sdk/core/settings/AppMetricaSettings.h"
#include "sdk/core/settings/AppsFlyerSettings.h"
#include "sdk/core/settings/CoreSettings.h"
#include "sdk/core/settings/CrossPromoSettings.h"
#include "sdk/core/settings/FacebookSDKSettings.h"
#include "sdk/core/settings/FirebaseSettings.h"
#include "sdk/core/settings/GameAnalyticsSettings.h"
#include "sdk/core/settings/IronSourceSettings.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/OrvantaSettings.h"
#include "sdk/core/settings/PrivacyPolicySettings.h"
#include "sdk/core/settings/RemoteConfigSettings.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class Settings : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "TarvelSDKSettings";
    static constexpr std::string_view kMissingError = "TarvelSDKSettings missing or of wrong type";

    // The asset, loaded once from the resources. When it is missing or of another type, built-in
    // defaults stand in, IsMissing() is true and one error is logged (unless reportMissing is false;
    // the logger reads its level from here before it exists).
    static std::shared_ptr<Settings> Instance(bool reportMissing = true);
    static bool IsMissing();
    static void ReportIfMissing();
    // Tests and tools: use this asset instead of the file (nullptr: load again on next use).
    static void SetInstance(std::shared_ptr<Settings> settings);
    static void Reset();

    const std::shared_ptr<engine::Asset>& AppIconTexture() const { return appIconTexture_; }
    tarvel::CoreSettings& CoreSettings() { return coreSettings_; }
    tarvel::PrivacyPolicySettings& PrivacyPolicySettings() { return privacyPolicySettings_; }
    tarvel::LoggingSettings& LoggingSettings() { return loggingSettings_; }
    tarvel::AnalyticsSettings& AnalyticsSettings() { return analyticsSettings_; }
    tarvel::FacebookSDKSettings& FacebookSDKSettings() { return facebookSDKSettings_; }
    tarvel::GameAnalyticsSettings& GameAnalyticsSettings() { return gameAnalyticsSettings_; }
    tarvel::AppMetricaSettings& AppMetricaSettings() { return appMetricaSettings_; }
    tarvel::FirebaseSettings& FirebaseSettings() { return firebaseSettings_; }
    tarvel::AppsFlyerSettings& AppsFlyerSettings() { return appsFlyerSettings_; }
    tarvel::OrvantaSettings& OrvantaSettings() { return orvantaSettings_; }
    tarvel::AdvertisingSettings& AdvertisingSettings() { return advertisingSettings_; }
    tarvel::IronSourceSettings& IronSourceSettings() { return ironSourceSettings_; }
    tarvel::AppLovinSdkSettings& AppLovinSdkSettings() { return appLovinSdkSettings_; }
    tarvel::CrossPromoSettings& CrossPromoSettings() { return crossPromoSettings_; }
    tarvel::RemoteConfigSettings& RemoteConfigSettings() { return remoteConfigSettings_; }
    tarvel::AdMobSettings& AdMobSettings() { return adMobSettings_; }
    tarvel::AmazonSettings& AmazonSettings() { return amazonSettings_; }

    static void Reflect(engine::TypeBuilder<Settings>& t);

private:
    std::shared_ptr<engine::Asset> appIconTexture_;  // the app icon shown by the privacy popup
    tarvel::CoreSettings coreSettings_;
    tarvel::PrivacyPolicySettings privacyPolicySettings_;
    tarvel::LoggingSettings loggingSettings_;
    tarvel::AnalyticsSettings analyticsSettings_;
    tarvel::FacebookSDKSettings facebookSDKSettings_;
    tarvel::GameAnalyticsSettings gameAnalyticsSettings_;
    tarvel::AppMetricaSettings appMetricaSettings_;
    tarvel::FirebaseSettings firebaseSettings_;
    tarvel::AppsFlyerSettings appsFlyerSettings_;
    tarvel::OrvantaSettings orvantaSettings_;
    tarvel::AdvertisingSettings advertisingSettings_;
    tarvel::IronSourceSettings ironSourceSettings_;
    tarvel::AppLovinSdkSettings appLovinSdkSettings_;
    tarvel::CrossPromoSettings crossPromoSettings_;
    tarvel::RemoteConfigSettings remoteConfigSettings_;
    tarvel::AdMobSettings adMobSettings_;
    tarvel::AmazonSettings amazonSettings_;
};

}  // namespace tarvel
