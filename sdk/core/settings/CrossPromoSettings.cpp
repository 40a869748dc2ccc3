/*
 * Registers the cross-promotion settings by name: two enums through free functions, and the nested
 * banner and in-game structs through their own static Reflect. The outer Reflect then adds both
 * structs as single fields next to the app id, the key and the local creatives.
 */
#include "sdk/core/settings/CrossPromoSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

// One size is chosen at a time, so there is no Flags() call; BannerType_Custom takes its size from
// customSize.
void Reflect(engine::EnumBuilder<CrossPromoSettings::BannerSizeType>& e)
{
    using Size = CrossPromoSettings::BannerSizeType;
    e.Value("BannerType_320x50", Size::BannerType_320x50)
        .Value("BannerType_300x250", Size::BannerType_300x250);
    e.Value("BannerType_728x90", Size::BannerType_728x90)
        .Value("BannerType_160x600", Size::BannerType_160x600);
    e.Value("BannerType_FullWidth", Size::BannerType_FullWidth)
        .Value("BannerType_Custom", Size::BannerType_Custom);
}

void Reflect(engine::EnumBuilder<CrossPromoSettings::BannerPosition>& e)
{
    using Position = CrossPromoSettings::BannerPosition;
    // Top and Bottom are values of their own beside the four corners, not parts that combine into
    // TopLeft.
    e.Value("Top", Position::Top).Value("Bottom", Position::Bottom).Value("TopLeft", Position::TopLeft);
    e.Value("TopRight", Position::TopRight).Value("BottomLeft", Position::BottomLeft);
    e.Value("BottomRight", Position::BottomRight);
}

void CrossPromoSettings::BannerSettings::Reflect(engine::TypeBuilder<BannerSettings>& t)
{
    t.Name("tarvel::CrossPromoSettings::BannerSettings");
    t.Field("_sizeType", &BannerSettings::sizeType);
    t.Field("_position", &BannerSettings::position);
    t.Field("_customSize", &BannerSettings::customSize).Tooltip("banner size for BannerType_Custom (px)");
    t.Field("_useNotchArea", &BannerSettings::useNotchArea);
    t.Field("_useHomeButtonArea", &BannerSettings::useHomeButtonArea);
    t.Field("_refreshTime", &BannerSettings::refreshTime).Tooltip("time between banner refreshes (s)");
}

void CrossPromoSettings::InGameAdsSettings::Reflect(engine::TypeBuilder<InGameAdsSettings>& t)
{
    // Only the type name is registered, with no fields; the type is still used for the
    // _inGameAdsSettings field below.
    t.Name("tarvel::CrossPromoSettings::InGameAdsSettings");
}

void CrossPromoSettings::Reflect(engine::TypeBuilder<CrossPromoSettings>& t)
{
    t.Name("tarvel::CrossPromoSettings");
    // A member of this class, apart from the mask of the same name in AdvertisingSettings; setting
    // one does not change the other.
    t.Field("_supportedAdModules", &CrossPromoSettings::supportedAdModules_);
    t.Field("_localCreativesJson", &CrossPromoSettings::localCreativesJson_);
    t.Field("_appId", &CrossPromoSettings::appId_);
    t.Field("_secretKey", &CrossPromoSettings::secretKey_);
    t.Field("_bannerSettings", &CrossPromoSettings::bannerSettings_);
    t.Field("_inGameAdsSettings", &CrossPromoSettings::inGameAdsSettings_);
}

}  // namespace tarvel
