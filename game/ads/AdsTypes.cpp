/*
 * Registers the advertising types together with the SDK enum for ad results. At run time
 * AdvertController holds the ad rules, and ButtonRewardChecker and DiamondPopup reach it through
 * its static Instance to ask whether a rewarded video is available.
 */
#include "game/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdvertController.h"
#include "game/ads/ButtonRewardChecker.h"
#include "game/ads/DiamondPopup.h"
#include "game/ads/RewardInvoker.h"
#include "sdk/analytics/ads/AdActionResultType.h"

namespace game
{

void RegisterAdsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<tarvel::AdActionResultType>();
    TypeRegistry::Register<AdvertController>();
    TypeRegistry::Register<RewardInvoker>();
    TypeRegistry::Register<ButtonRewardChecker>();
    TypeRegistry::Register<DiamondPopup>();
    TypeRegistry::Register<RewardInvoker>();
    TypeRegistry::Register<ButtonRewardChecker>();
    TypeRegistry::Register<DiamondPopup>();
}

}  // namespace game
