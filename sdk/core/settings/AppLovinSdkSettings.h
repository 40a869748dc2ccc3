// AppLovinSdkSettings: the AppLovin SDK key, the ad unit of each ad format and the banner's look.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "sdk/core/settings/AdType.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AppLovinSdkSettings
{
public:
    enum class BannerPosition : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    // The ad unit ids of one ad format.
    struct AdModuleSettings
    {
        AdType adType = AdType::None;
        std::string androidModuleId;
        std::string iosModuleIds;

        static void Reflect(engine::TypeBuilder<AdModuleSettings>& t);
    };

    AppLovinSdkSettings();

    const std::string& SdkKey() const { return sdkKey_; }  // secret: never logged
    const std::vector<AdModuleSettings>& AdModulesSettings() const { return adModulesSettings_; }
    // The first record of that ad format, or nullptr.
    const AdModuleSettings* GetAdModuleSettingsForAdType(AdType type) const;
    BannerPosition AppLovinBannerPosition() const { return appLovinBannerPosition_; }
    const engine::Color& BannerBackgroundColor() const { return bannerBackgroundColor_; }

    static void Reflect(engine::TypeBuilder<AppLovinSdkSettings>& t);

private:
    std::string sdkKey_;
    std::vector<AdModuleSettings> adModulesSettings_;
    BannerPosition appLovinBannerPosition_ = BannerPosition::BottomCenter;
    engine::Color bannerBackgroundColor_;
};

void Reflect(engine::EnumBuilder<AppLovinSdkSettings::BannerPosition>& e);

}  // namespace tarvel
