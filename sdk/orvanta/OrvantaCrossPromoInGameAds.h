// OrvantaCrossPromoInGameAds: cross-promotion in-game ads for the in-house service, as the counting base
// reports them.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoInGameAdsWithCounters.h"

namespace tarvel
{

class OrvantaCrossPromoInGameAds final : public AbstractAnalyticsCrossPromoInGameAdsWithCounters
{
public:
    using AbstractAnalyticsCrossPromoInGameAdsWithCounters::AbstractAnalyticsCrossPromoInGameAdsWithCounters;
};

}  // namespace tarvel
