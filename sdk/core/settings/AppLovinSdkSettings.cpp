/*
 * Keeps one record of ad unit ids per ad format, finds a record by format, and registers the
 * settings, the record type and the banner positions by name.
 */
#include "sdk/core/settings/AppLovinSdkSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

// A new object already has a record for three formats, with empty ids to fill in; InGameAds gets
// none, so looking it up here gives nullptr.
AppLovinSdkSettings::AppLovinSdkSettings()
    : adModulesSettings_{
          {AdType::Banner, "", ""}, {AdType::Interstitial, "", ""}, {AdType::RewardedVideo, "", ""}}
{
}

const AppLovinSdkSettings::AdModuleSettings* AppLovinSdkSettings::GetAdModuleSettingsForAdType(
    AdType type) const
{
    for (const AdModuleSettings& settings : adModulesSettings_)
    {
        // Compares for equality, not by bits: a combined value such as 3 matches neither
        // Interstitial nor RewardedVideo. The pointer returned refers into the vector and must not
        // outlive it.
        if (settings.adType == type)
        {
            return &settings;
        }
    }
    return nullptr;
}

void Reflect(engine::EnumBuilder<AppLovinSdkSettings::BannerPosition>& e)
{
    using Position = AppLovinSdkSettings::BannerPosition;
    // No Flags() call here: the positions number 0 to 8 and exactly one applies.
    e.Value("TopLeft", Position::TopLeft)
        .Value("TopCenter", Position::TopCenter)
        .Value("TopRight", Position::TopRight);
    e.Value("Centered", Position::Centered).Value("CenterLeft", Position::CenterLeft);
    e.Value("CenterRight", Position::CenterRight).Value("BottomLeft", Position::BottomLeft);
    e.Value("BottomCenter", Position::BottomCenter).Value("BottomRight", Position::BottomRight);
}

void AppLovinSdkSettings::AdModuleSettings::Reflect(engine::TypeBuilder<AdModuleSettings>& t)
{
    t.Name("tarvel::AppLovinSdkSettings::AdModuleSettings");
    t.Field("_adType", &AdModuleSettings::adType);
    t.Field("_androidModuleId", &AdModuleSettings::androidModuleId);
    t.Field("_iosModuleIds", &AdModuleSettings::iosModuleIds);
}

void AppLovinSdkSettings::Reflect(engine::TypeBuilder<AppLovinSdkSettings>& t)
{
    t.Name("tarvel::AppLovinSdkSettings");
    t.Field("_sdkKey", &AppLovinSdkSettings::sdkKey_);
    t.Field("_adModulesSettings", &AppLovinSdkSettings::adModulesSettings_);
    t.Field("_appLovinBannerPosition", &AppLovinSdkSettings::appLovinBannerPosition_);
    t.Field("_bannerBackgroundColor", &AppLovinSdkSettings::bannerBackgroundColor_);
}

}  // namespace tarvel
