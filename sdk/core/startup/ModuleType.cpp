/*
 * Looks up the printable name of a module type in a table, with a fallback for numbers outside it.
 */
#include "sdk/core/startup/ModuleType.h"

#include <array>
#include <string_view>

namespace tarvel
{

std::string ModuleTypeName(ModuleType module)
{
    // The position is the enum value, so a new type needs its name at the same place. The array's
    // fixed size rejects a surplus name at compile time, while a missing one would leave an empty
    // string at the end.
    static constexpr std::array<std::string_view, kModuleTypeCount> kNames = {
        "Core",
        "WebGl",
        "PrivacyPolicy",
        "Att",
        "Analytics",
        "RemoteConfig",
        "Advertising",
        "Hub",
        "Debug",
        "InAppPurchasing",
        "EditorAdvertising",
        "CrossPromo",
        "IronSource",
        "FacebookAdsAdapter",
        "AppLovin",
        "AdMob",
        "GameAnalytics",
        "GameAnalyticsRemoteConfig",
        "Orvanta",
        "Firebase",
        "FirebaseCrashlytics",
        "FirebaseRemoteConfig",
        "AppsFlyer",
        "AppsFlyerPurchaseConnector",
        "AppMetrica",
        "Facebook",
        "AnrChecker",
        "BuildPlugin",
        "WebPresenter",
    };
    const int value = static_cast<int>(module);
    // 5 gives "RemoteConfig"; 29 is out of range and gives "29".
    if (value >= 0 && value < kModuleTypeCount)
    {
        return std::string(kNames[static_cast<size_t>(value)]);
    }
    return std::to_string(value);
}

}  // namespace tarvel
