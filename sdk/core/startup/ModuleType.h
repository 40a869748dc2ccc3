// ModuleType: the SDK modules; ascending value is the order in which modules start.
#pragma once

#include <string>

namespace tarvel
{

enum class ModuleType : int
{
    Core = 0,
    WebGl = 1,
    PrivacyPolicy = 2,
    Att = 3,
    Analytics = 4,
    RemoteConfig = 5,
    Advertising = 6,
    Hub = 7,
    Debug = 8,
    InAppPurchasing = 9,
    EditorAdvertising = 10,
    CrossPromo = 11,
    IronSource = 12,
    FacebookAdsAdapter = 13,
    AppLovin = 14,
    AdMob = 15,
    GameAnalytics = 16,
    GameAnalyticsRemoteConfig = 17,
    Orvanta = 18,
    Firebase = 19,
    FirebaseCrashlytics = 20,
    FirebaseRemoteConfig = 21,
    AppsFlyer = 22,
    AppsFlyerPurchaseConnector = 23,
    AppMetrica = 24,
    Facebook = 25,
    AnrChecker = 26,
    BuildPlugin = 27,
    WebPresenter = 28,
};

inline constexpr int kModuleTypeCount = 29;

// The value's name ("RemoteConfig"), or its number as text when it has none.
std::string ModuleTypeName(ModuleType module);

}  // namespace tarvel
