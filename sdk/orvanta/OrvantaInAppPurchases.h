// OrvantaInAppPurchases: store and purchase reports to the in-house service under the default names.
#pragma once

#include "sdk/analytics/purchases/AbstractAnalyticsInAppPurchases.h"

namespace tarvel
{

class OrvantaInAppPurchases final : public AbstractAnalyticsInAppPurchases
{
public:
    using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
};

}  // namespace tarvel
