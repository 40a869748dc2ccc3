/*
 * Registers the app id and four slot ids by name; the interstitial format has two slots, one for
 * video and one for static ads, each its own field.
 */
#include "sdk/core/settings/AmazonSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void AmazonSettings::Reflect(engine::TypeBuilder<AmazonSettings>& t)
{
    t.Name("tarvel::AmazonSettings");
    t.Field("_appId", &AmazonSettings::appId_);
    t.Field("_bannerSlotId", &AmazonSettings::bannerSlotId_);
    t.Field("_rewardSlotId", &AmazonSettings::rewardSlotId_);
    t.Field("_interVideoSlotId", &AmazonSettings::interVideoSlotId_);
    t.Field("_interStaticSlotId", &AmazonSettings::interStaticSlotId_);
}

}  // namespace tarvel
