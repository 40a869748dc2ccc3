/*
 * Registers the IronSource record and its two banner enums for reflection, pairing each enumerator
 * and field with a text name.
 */
#include "sdk/core/settings/IronSourceSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<IronSourceSettings::BannerPosition>& e)
{
    // The numbers behind these names are 1 and 2, so a raw 0 matches neither position.
    e.Value("Top", IronSourceSettings::BannerPosition::Top)
        .Value("Bottom", IronSourceSettings::BannerPosition::Bottom);
}

void Reflect(engine::EnumBuilder<IronSourceSettings::BannerSize>& e)
{
    using Size = IronSourceSettings::BannerSize;
    e.Value("Banner", Size::Banner).Value("Large", Size::Large).Value("Rectangle", Size::Rectangle);
    e.Value("Smart", Size::Smart);
}

void IronSourceSettings::Reflect(engine::TypeBuilder<IronSourceSettings>& t)
{
    t.Name("tarvel::IronSourceSettings");
    // These strings identify the fields to reflection; changing one cuts the field off from data
    // written under the old name.
    t.Field("_ironSourceIosAppKey", &IronSourceSettings::ironSourceIosAppKey_);
    t.Field("_ironSourceAndroidAppKey", &IronSourceSettings::ironSourceAndroidAppKey_);
    t.Field("_bannerPosition", &IronSourceSettings::bannerPosition_);
    t.Field("_bannerSize", &IronSourceSettings::bannerSize_);
}

}  // namespace tarvel
