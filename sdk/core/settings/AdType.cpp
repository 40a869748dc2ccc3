/*
 * Registers the AdType names, with Flags() marking them as combinable bits: 3 is RewardedVideo
 * plus Interstitial.
 */
#include "sdk/core/settings/AdType.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<AdType>& e)
{
    e.Flags();
    e.Value("None", AdType::None);
    e.Value("RewardedVideo", AdType::RewardedVideo);
    e.Value("Interstitial", AdType::Interstitial);
    e.Value("Banner", AdType::Banner);
    e.Value("InGameAds", AdType::InGameAds);
}

}  // namespace tarvel
