// CrossPromoSettings: the cross-promotion ads: supported formats, local creatives, credentials, banner.
#pragma once

#include <string>

#include "engine/math/Vector2.h"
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

class CrossPromoSettings
{
public:
    enum class BannerSizeType : int
    {
        BannerType_320x50 = 0,
        BannerType_300x250 = 1,
        BannerType_728x90 = 2,
        BannerType_160x600 = 3,
        BannerType_FullWidth = 4,
        BannerType_Custom = 5,
    };
    enum class BannerPosition : int
    {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5,
    };

    struct BannerSettings
    {
        BannerSizeType sizeType = BannerSizeType::BannerType_FullWidth;
        BannerPosition position = BannerPosition::Bottom;
        engine::Vector2 customSize;     // px, for BannerType_Custom
        bool useNotchArea = true;       // keep clear of the notch
        bool useHomeButtonArea = true;  // keep clear of the home-button bar
        float refreshTime = 60.0f;      // s

        static void Reflect(engine::TypeBuilder<BannerSettings>& t);
    };

    // Nothing is configured for in-game ads yet; the record keeps the asset's shape.
    struct InGameAdsSettings
    {
        static void Reflect(engine::TypeBuilder<InGameAdsSettings>& t);
    };

    AdType SupportedAdModules() const { return supportedAdModules_; }
    bool IsAdTypeEnabled(AdType type) const { return (supportedAdModules_ & type) == type; }  // all its bits
    const std::string& LocalCreativesJson() const { return localCreativesJson_; }
    const std::string& AppId() const { return appId_; }
    const std::string& SecretKey() const { return secretKey_; }  // secret: never logged
    const BannerSettings& GetBannerSettings() const { return bannerSettings_; }
    const InGameAdsSettings& GetInGameAdsSettings() const { return inGameAdsSettings_; }

    static void Reflect(engine::TypeBuilder<CrossPromoSettings>& t);

private:
    AdType supportedAdModules_ = static_cast<AdType>(12);
    std::string localCreativesJson_;
    std::string appId_;
    std::string secretKey_;
    BannerSettings bannerSettings_;
    InGameAdsSettings inGameAdsSettings_;
};

void Reflect(engine::EnumBuilder<CrossPromoSettings::BannerSizeType>& e);
void Reflect(engine::EnumBuilder<CrossPromoSettings::BannerPosition>& e);

}  // namespace tarvel
